/*
 * Carries out the editor's commands on the canvas and keeps the document's name, the undo list and
 * the recent files in step with it. Whole scenes travel as file bytes: snapshot takes them,
 * restore puts them back, and undo, redo, rewind and replaceScene are built on the two. edit
 * stores the old scene with its state number, marks the document changed, makes the change and
 * then calls onChange. A drag runs from pointerDown through pointerMoved to pointerUp, and
 * dragging_ blocks undo, redo, rewind and replaceScene meanwhile.
 */
#include "EditorSession.h"

#include <new>
#include <utility>

EditorSession::EditorSession(SceneCanvas& canvas, EditorPrompts& prompts, const EditorTexts& texts,
                             size_t undoBudget)
    : canvas_(canvas), prompts_(prompts), texts_(texts), undo_(undoBudget) {
  applyTools();
}

void EditorSession::changed() {
  if (onChange) onChange();
}

// --- files ---

bool EditorSession::confirmDiscard() {
  if (!document_.dirty()) return true;
  switch (prompts_.askToSaveChanges(document_.displayName(texts_))) {
    case EditorPrompts::Answer::Yes: return save();
    case EditorPrompts::Answer::No: return true;
    default: return false;
  }
}

bool EditorSession::newScene() {
  if (!confirmDiscard()) return false;
  const std::optional<NewSceneRequest> request = prompts_.askNewScene();
  if (!request) return false;
  newScene(*request);
  return true;
}

void EditorSession::newScene(const NewSceneRequest& request) {
  buildNewScene(canvas_, request);
  sceneUserDrawing_ = true;
  applyTools();
  document_.reset();
  undo_.clear();
  forgetRunStart();
  changed();
}

bool EditorSession::open() {
  if (!confirmDiscard()) return false;
  const std::optional<std::string> path = prompts_.askOpenPath();
  return path && load(*path);
}

bool EditorSession::open(const std::string& path) {
  return confirmDiscard() && load(path);
}

bool EditorSession::load(const std::string& path) {
  if (!canvas_.loadScene(path)) {
    prompts_.showError(texts_.format(TextId::OpenFailed, {path}));
    // A file that would not open is also dropped from the recent list.
    recent_.remove(path);
    changed();
    return false;
  }
  // Must come before applyTools, which sends the settings in tools_ to the canvas and would
  // overwrite the widths and pointer flag the file brought.
  adoptFileSettings();
  applyTools();
  document_.markSaved(path);
  undo_.clear();
  forgetRunStart();
  recent_.add(path);
  changed();
  return true;
}

bool EditorSession::save() {
  if (document_.path().empty()) return saveAs();
  return saveTo(document_.path());
}

bool EditorSession::saveAs() {
  const std::optional<std::string> path = prompts_.askSavePath(document_.path());
  return path && saveTo(*path);
}

bool EditorSession::saveTo(const std::string& path) {
  if (!withFileSettings([&] { return canvas_.saveScene(path); })) {
    prompts_.showError(texts_.format(TextId::SaveFailed, {path}));
    // A failed save leaves the path and the saved state alone, so unsaved changes still show as
    // such.
    return false;
  }
  document_.markSaved(path);
  recent_.add(path);
  changed();
  return true;
}

bool EditorSession::restoreRecovered(const SceneSnapshot& scene, const std::string& path) {
  if (dragging_ || !restore(scene)) return false;
  document_.markRecovered(path);
  undo_.clear();
  forgetRunStart();
  changed();
  return true;
}

template <typename Write>
bool EditorSession::withFileSettings(Write write) {
  // The file keeps the pen's width even while the Eraser lends the pen its
  // own, and the scene's pointer flag whatever tool is chosen.
  PointerSettings fileSettings = pointerSettingsFor(tools_);
  fileSettings.penWidth = clampBrushWidth(tools_.penWidth);
  fileSettings.userDrawing = sceneUserDrawing_;
  canvas_.setPointer(fileSettings);
  const bool saved = write();
  // Gives the canvas the tool's settings back once write has returned, whether or not it
  // succeeded.
  applyTools();
  return saved;
}

void EditorSession::adoptFileSettings() {
  tools_.penWidth = clampBrushWidth(canvas_.penWidth());
  tools_.eraserWidth = clampBrushWidth(canvas_.eraserWidth());
  sceneUserDrawing_ = canvas_.userDrawing();
}

// --- edits ---

SceneSnapshot EditorSession::snapshot() {
  // Takes a spare buffer from the undo list. An empty result stands for failure, so whatever a
  // failed save left in the buffer is cleared.
  SceneSnapshot scene = undo_.takeSpare();
  try {
    if (!withFileSettings([&] { return canvas_.saveSceneBytes(scene); })) scene.clear();
  } catch (const std::bad_alloc&) {
    scene.clear();
  }
  return scene;
}

bool EditorSession::restore(const SceneSnapshot& scene) {
  try {
    if (scene.empty() || !canvas_.loadSceneBytes(scene)) return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  adoptFileSettings();
  applyTools();
  canvas_.sceneChanged();
  return true;
}

bool EditorSession::keepForUndo(SceneSnapshot before) {
  if (before.empty()) return false;
  try {
    // Pairs the scene with the state number it has now, so this has to run before markChanged
    // hands out a new one.
    undo_.push(std::move(before), document_.state());
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void EditorSession::recordEdit() {
  // Said before the change happens, so that the person knows it is for good.
  if (!keepForUndo(snapshot())) prompts_.showError(texts_[TextId::EditNotUndoable]);
  document_.markChanged();
  forgetRunStart();
}

void EditorSession::beginEdit() {
  recordEdit();
  changed();
}

void EditorSession::edit(const std::function<void()>& change) {
  recordEdit();
  change();
  changed();
}

bool EditorSession::undo() {
  return travel(UndoDirection::Back);
}

bool EditorSession::redo() {
  return travel(UndoDirection::Forward);
}

// The step is taken off its list only once its scene is in place: an undo
// or redo that fails keeps its step and says so.
bool EditorSession::travel(UndoDirection direction) {
  if (dragging_ || !undo_.canStep(direction)) return false;
  const TextId failed = direction == UndoDirection::Back ? TextId::UndoFailed : TextId::RedoFailed;
  // Taken before restore replaces the scene: the undo list needs it for the way back, and the
  // handler below puts it back when memory runs out.
  SceneSnapshot current = snapshot();
  if (current.empty() || !restore(undo_.peek(direction))) {
    prompts_.showError(texts_[failed]);
    changed();
    return false;
  }
  SceneStateId state = document_.state();
  try {
    undo_.step(direction, current, state);
  } catch (const std::bad_alloc&) {
    restore(current);
    prompts_.showError(texts_[failed]);
    changed();
    return false;
  }
  undo_.recycle(std::move(current));  // the scene now shown: the canvas holds it
  // state now holds the number of the scene shown; when that is the saved one, the asterisk goes
  // from the caption.
  document_.returnTo(state);
  forgetRunStart();
  changed();
  return true;
}

void EditorSession::clearScene() {
  edit([this] {
    clearToEmptyScene(canvas_);
    canvas_.sceneChanged();
  });
}

void EditorSession::removeAllGrains() {
  edit([this] {
    canvas_.deleteGrains(0, 0, canvas_.sceneWidth(), canvas_.sceneHeight());
    canvas_.sceneChanged();
  });
}

void EditorSession::setSpeed(uint32_t milliseconds) {
  // Choosing the speed already set is no edit, so it costs no undo step.
  if (canvas_.speed() == milliseconds) return;
  edit([this, milliseconds] { canvas_.setSpeed(milliseconds); });
}

void EditorSession::setHoleCycle(bool on) {
  if (canvas_.holeCycle() == on) return;
  edit([this, on] { canvas_.setHoleCycle(on); });
}

SceneSnapshot EditorSession::currentScene() {
  return snapshot();
}

bool EditorSession::replaceScene(const SceneSnapshot& scene) {
  if (dragging_) return false;
  SceneSnapshot before = snapshot();
  // The old scene goes on the undo list only once the new one is in place, so a refused scene
  // leaves no step behind. When the old one cannot be kept, the replacement stands and the person
  // is told.
  if (before.empty() || !restore(scene)) return false;
  if (!keepForUndo(std::move(before))) prompts_.showError(texts_[TextId::EditNotUndoable]);
  document_.markChanged();
  forgetRunStart();
  changed();
  return true;
}

// --- running ---

void EditorSession::aboutToRun() {
  // Later starts keep the first snapshot: run, pause and run again, with no edit between, still
  // rewinds to before the first run.
  if (ranSinceEdit_ || dragging_) return;
  runStart_ = snapshot();
  runStartState_ = document_.state();
  // A failed snapshot leaves this false, so the next start tries again.
  ranSinceEdit_ = !runStart_.empty();
  changed();
}

bool EditorSession::rewind() {
  if (!canRewind()) return false;
  // replaceScene calls forgetRunStart, which empties runStart_, so the bytes are moved out first
  // and put back if the replacement fails.
  const SceneSnapshot start = std::move(runStart_);
  const SceneStateId state = runStartState_;
  if (!replaceScene(start)) {
    runStart_ = start;
    return false;
  }
  // The scene is the one the run began with, saved or not as it was then.
  document_.returnTo(state);
  // A second call after the one in replaceScene, because returnTo may have changed whether the
  // caption shows unsaved changes.
  changed();
  return true;
}

void EditorSession::forgetRunStart() {
  ranSinceEdit_ = false;
  // The swap hands the buffer to a temporary that frees it, where clear could keep the memory.
  SceneSnapshot().swap(runStart_);
}

// --- tools and the pointer ---

void EditorSession::applyTools() {
  PointerSettings pointer = pointerSettingsFor(tools_);
  // A held pointer overrides the tool's own choice; the other settings still go through.
  if (pointerHeld_) pointer.userDrawing = false;
  canvas_.setPointer(pointer);
}

void EditorSession::holdPointer(bool held) {
  if (held == pointerHeld_) return;
  pointerHeld_ = held;
  applyTools();
}

void EditorSession::setTools(const ToolState& tools) {
  tools_ = tools;
  tools_.penWidth = clampBrushWidth(tools_.penWidth);
  tools_.eraserWidth = clampBrushWidth(tools_.eraserWidth);
  applyTools();
  changed();
}

void EditorSession::pointerDown(bool leftButton, CellPoint at) {
  if (dragging_) return;  // a second button during a drag
  dragging_ = true;
  dragLeft_ = leftButton;
  dragStart_ = lastPoint_ = at;
  if (tools_.tool == Tool::Pick) {
    // The canvas draws right after this returns when its pointer is on: it
    // stays off, as Pick's, until the button goes up.
    if (leftButton) {
      tools_ = pickFromCell(tools_, static_cast<uint8_t>(canvas_.cell(at.x, at.y)));
      changed();
    }
  } else if (tools_.tool == Tool::Fill) {
    fill(at, fillPaintFor(tools_, leftButton));
  } else if (drawsWithCanvasPointer(tools_.tool)) {
    beginEdit();  // the canvas draws after this returns
  }
}

void EditorSession::pointerMoved(CellPoint at) {
  if (!dragging_) return;
  // lastPoint_ moves on only after the pour, so the stretches join up from one call to the next.
  pourAlong(canvas_, tools_, dragLeft_, lastPoint_, at);
  lastPoint_ = at;
}

void EditorSession::pointerUp(CellPoint at) {
  if (!dragging_) return;
  // Cleared first, so that onChange in the edit below sees the drag as over.
  dragging_ = false;
  applyTools();  // a pick's choice
  if (tools_.tool == Tool::Line || tools_.tool == Tool::Rectangle)
    edit([this, at] { drawShape(canvas_, tools_, !dragLeft_, dragStart_, at); });
  // Comes after the shape is drawn, since the shape may have covered grains.
  settleGrains();
  canvas_.sceneChanged();
}

void EditorSession::settleGrains() {
  removeCoveredGrains(canvas_);
}

bool EditorSession::fill(CellPoint at, const FillPaint& paint) {
  const CellGrid grid = readCells(canvas_);
  const std::vector<RowSpan> region = regionAt(grid, at);
  // Tested before edit, so that a click that changes nothing adds no undo step. The region comes
  // from a copy of the cells, so painting does not alter it.
  if (!fillChanges(grid, region, paint)) return false;
  edit([&] {
    applyFill(canvas_, grid, region, paint);
    canvas_.sceneChanged();
  });
  return true;
}
