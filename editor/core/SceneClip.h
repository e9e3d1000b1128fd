// A rectangle of a scene lifted out of it, to be put down elsewhere: its cell
// bytes (walls, grains' types, background colours) and the grains on them.
// Between editor windows and on disk it travels as a scene file of its own
// size, which carries the source scene's colours and rules as well: a
// selection copied, or saved as a stamp, opens as a scene.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CellArea.h"
#include "SceneCanvas.h"
#include "StandaloneScene.h"
#include "UndoStack.h"

struct SceneClip {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> cells;    // row by row
  std::vector<uint32_t> grains;  // entries whose positions count within the clip, in list order

  CellRect at(CellPoint topLeft) const { return {topLeft.x, topLeft.y, width, height}; }
};

// A grid of width x height cells whose top-left cell is the old grid's cell
// (left, top): cells beyond the old grid are empty on background 0, grains
// outside the new one are dropped and the others keep their order. The
// barrier row moves with the cells.
void reframe(StandaloneScene& scene, int32_t left, int32_t top, int32_t width, int32_t height);

// The part `area` of a whole scene file, as a scene file: the grid and the
// grains inside it, the scene's colours, rules and texts. The barrier row
// moves with the cells; outside the part, the barrier no longer opens and
// closes. Empty when the scene cannot be read or written, or the part holds
// no cell of the scene.
SceneSnapshot partOfScene(const SceneSnapshot& scene, const CellRect& area);

// A whole scene file as a clip; nothing when the bytes are no scene file.
std::optional<SceneClip> clipOfSceneFile(const SceneSnapshot& file);
// A whole scene read from a file as a clip; nothing when it is no scene file.
std::optional<SceneClip> clipOfFileAt(const std::string& path);

// The clip mirrored left to right (horizontally) or top to bottom.
SceneClip flipped(const SceneClip& clip, bool horizontally);

// Puts the clip down with its top-left cell at `topLeft`, over whatever
// was there (grains included); what lies outside the grid is left out.
// Returns the cells of the grid it covered.
CellRect placeClip(SceneCanvas& canvas, const SceneClip& clip, CellPoint topLeft);

// Empties the cells of the area: walls and grains go, backgrounds stay.
void emptyArea(SceneCanvas& canvas, const CellRect& area);
// Whether emptying the area would change anything.
bool areaHoldsAnything(const SceneCanvas& canvas, const CellRect& area);

// A scene file's cells in its own colours, row by row from the top, for
// other programs: what the cells show in the scene.
struct ClipPicture {
  int width = 0;
  int height = 0;
  std::vector<TColor> pixels;  // 0x00BBGGRR
};
std::optional<ClipPicture> pictureOfSceneFile(const SceneSnapshot& file);
