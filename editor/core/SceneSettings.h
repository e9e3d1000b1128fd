// The settings a scene file carries besides its grid, grains, colours and
// move tables, as the Scene settings dialog shows them, and the check of what
// a person typed for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "EditorTexts.h"
#include "TolpDefaults.h"

struct SceneSettings {
  std::string title;
  std::string extraInfo;
  int32_t speed = 0;  // least milliseconds between two steps
  bool holeCycle = true;
  int32_t penWidth = kDefaultPenWidth;
  int32_t eraserWidth = kDefaultEraserWidth;
  bool userDrawing = true;
  int32_t barrierRow = 0;
  int32_t holeTimer = 0;      // the hole cycle's step counter
  int32_t holeCountdown = 1;  // openings left until the next wide one

  bool operator==(const SceneSettings& other) const;
  bool operator!=(const SceneSettings& other) const { return !(*this == other); }
};

// The dialog's fields as typed.
struct TypedSceneSettings {
  std::string title;
  std::string extraInfo;
  std::string speed;
  bool holeCycle = true;
  std::string penWidth;
  std::string eraserWidth;
  bool userDrawing = true;
  std::string barrierRow;
  std::string holeTimer;
  std::string holeCountdown;
};

// `base` with the fields that differ between `from` and `to` taken from `to`:
// what a person changed in a dialog, laid over a scene that may have run on
// since the dialog showed `from`.
SceneSettings withChanges(SceneSettings base, const SceneSettings& from, const SceneSettings& to);

TypedSceneSettings typedFrom(const SceneSettings& settings);

// A whole number typed by a person, with an optional minus sign.
std::optional<int32_t> parseWholeNumber(const std::string& text);

struct SettingsCheck {
  std::optional<SceneSettings> settings;  // when every field is good
  TextId field;                           // else the label of the first field at fault,
  std::string problem;                    // and what is wrong with it, for a message
};

// Every number within its range: the speed 0 to 32767 (the file holds 16
// bits), the widths 1 to 32, the barrier row on a row the barrier can be drawn
// on (1 to gridHeight - 2), the hole cycle's step -149 to 1300 and the
// openings 1 to 4, as the cycle itself keeps them. A number the scene already
// holds is kept whatever its value. Each text at most 1 MiB, without NUL.
SettingsCheck checkSceneSettings(const SceneSettings& wanted, const SceneSettings& current, int gridHeight,
                                 const EditorTexts& texts);
SettingsCheck checkSceneSettings(const TypedSceneSettings& typed, const SceneSettings& current,
                                 int gridHeight, const EditorTexts& texts);
