/*
 * Changes properties of the whole scene, each as one edit of the session. Colours are set on the
 * canvas inside session_.edit. Settings and size take a longer way: the current scene's bytes are
 * loaded into a StandaloneScene, changed there and handed back through putBack. Each operation
 * first compares with what the scene has, so that a change to the same values leaves no undo step.
 */
#include "SceneEdits.h"

#include <algorithm>

#include "NewScene.h"
#include "SaverLook.h"
#include "SceneClip.h"
#include "StandaloneScene.h"

namespace {

bool isColourIndex(int index) {
  return index >= 0 && index <= 15;
}

SceneSettings settingsOf(const TolpAdmin& scene) {
  SceneSettings settings;
  settings.title = scene.getTitle();
  settings.extraInfo = scene.getExtraInfo();
  settings.speed = scene.speed;
  settings.holeCycle = scene.openHole != 0;
  settings.penWidth = scene.penWidth;
  settings.eraserWidth = scene.eraserWidth;
  settings.userDrawing = scene.drawing != 0;
  settings.barrierRow = scene.wallRow;
  settings.holeTimer = scene.holeTimer;
  settings.holeCountdown = scene.holeCountdown;
  return settings;
}

// The counterpart of settingsOf: a field added to one must be added to the other, or a changed
// value would not reach the scene.
void applyTo(TolpAdmin& scene, const SceneSettings& settings) {
  scene.setTitle(settings.title.c_str());
  scene.setExtraInfo(settings.extraInfo.c_str());
  scene.speed = settings.speed;
  scene.openHole = settings.holeCycle ? 1 : 0;
  scene.penWidth = settings.penWidth;
  scene.eraserWidth = settings.eraserWidth;
  scene.drawing = settings.userDrawing ? 1 : 0;
  scene.wallRow = settings.barrierRow;
  scene.holeTimer = settings.holeTimer;
  scene.holeCountdown = settings.holeCountdown;
}

// A detached copy of the scene put back in its place, as one edit.
bool putBack(const StandaloneScene& scene, EditorSession& session) {
  std::vector<uint8_t> bytes;
  // If the bytes cannot be made, replaceScene is not called and the session keeps its scene.
  return scene.admin.saveBytes(bytes) && session.replaceScene(bytes);
}

bool hasLook(const SceneCanvas& canvas, const LookColour& look) {
  const bool foreground = look.kind == LookColour::Foreground;
  return (foreground ? canvas.foregroundColour(look.index) : canvas.backgroundColour(look.index)) ==
         look.colour;
}

}  // namespace

void SceneEdits::setForegroundColour(int index, TColor colour) {
  // The index is tested first, so the canvas is not asked for a colour outside 0 to 15.
  if (!isColourIndex(index) || canvas_.foregroundColour(index) == colour) return;
  session_.edit([&] { canvas_.setForegroundColour(index, colour); });
}

void SceneEdits::setBackgroundColour(int index, TColor colour) {
  if (!isColourIndex(index) || canvas_.backgroundColour(index) == colour) return;
  session_.edit([&] { canvas_.setBackgroundColour(index, colour); });
}

void SceneEdits::applySaverLook() {
  // One differing colour is enough to go on, and then the whole look is set within a single edit.
  bool already = true;
  for (const LookColour& look : kSaverLook) already = already && hasLook(canvas_, look);
  if (already) return;
  session_.edit([this] {
    for (const LookColour& look : kSaverLook) {
      if (look.kind == LookColour::Foreground)
        canvas_.setForegroundColour(look.index, look.colour);
      else
        canvas_.setBackgroundColour(look.index, look.colour);
    }
  });
}

SceneSettings SceneEdits::settings() {
  StandaloneScene scene;
  scene.load(session_.currentScene());
  return settingsOf(scene.admin);
}

bool SceneEdits::applySettings(const SceneSettings& shown, const SceneSettings& wanted,
                               std::string& problem) {
  StandaloneScene scene;
  if (!scene.load(session_.currentScene())) return false;
  const SceneSettings current = settingsOf(scene.admin);
  // Read anew, since the scene may have run on: if shown and wanted both have holeCountdown 9 and
  // the scene now has 4, the 4 stays.
  const SceneSettings changed = withChanges(current, shown, wanted);
  // Tested before the range check, so values the scene already carries are not refused when
  // nothing was changed.
  if (changed == current) return true;
  const SettingsCheck check = checkSceneSettings(changed, current, scene.admin.height, texts_);
  if (!check.settings) {
    problem = check.problem;
    return false;
  }
  applyTo(scene.admin, changed);
  return putBack(scene, session_);
}

bool SceneEdits::resize(int width, int height) {
  const std::optional<SceneGrid> grid = newSceneGrid(width, height);
  if (!grid) return false;
  // The grid from newSceneGrid is compared, not the size asked for, so a request that comes out at
  // the present size succeeds without an edit.
  if (grid->width == canvas_.sceneWidth() && grid->height == canvas_.sceneHeight()) return true;
  StandaloneScene scene;
  if (!scene.load(session_.currentScene())) return false;
  reframe(scene, 0, 0, grid->width, grid->height);  // the old grid at its top-left
  return putBack(scene, session_);
}
