// The edits of a whole scene beside the drawing: its colours, the saver's
// look, its settings and its size. Each is one edit of the session (undo,
// redo, the unsaved mark); a change to what the scene already has is none.
//
// Colours go straight to the canvas. Settings the canvas has no operation
// for, and a new size, are made on a detached copy of the scene (the bytes of
// its file read into a StandaloneScene, in memory), which then replaces the
// scene.
#pragma once

#include <cstdint>
#include <string>

#include "EditorSession.h"
#include "SceneSettings.h"

class SceneEdits {
public:
  SceneEdits(EditorSession& session, SceneCanvas& canvas, const EditorTexts& texts)
      : session_(session), canvas_(canvas), texts_(texts) {}

  // Colours 0 to 15; other indices change nothing.
  void setForegroundColour(int index, TColor colour);
  void setBackgroundColour(int index, TColor colour);
  // The colours the saver shows its default scene with.
  void applySaverLook();

  SceneSettings settings();
  // The settings that differ between `shown` and `wanted`, laid over the
  // scene's own (which may have run on since `shown` was read). False, with
  // the reason in `problem` and nothing changed, when a value is out of its
  // range (checkSceneSettings) or the scene cannot be replaced.
  bool applySettings(const SceneSettings& shown, const SceneSettings& wanted, std::string& problem);

  // A grid of about width x height cells (as a new scene's, newSceneGrid)
  // keeping the old one at its top-left; grains outside are dropped. False,
  // with nothing changed, for a size outside the limits or when the scene
  // cannot be replaced.
  bool resize(int width, int height);

private:
  EditorSession& session_;
  SceneCanvas& canvas_;
  const EditorTexts& texts_;
};
