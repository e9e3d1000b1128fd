/*
 * Keeps a selected rectangle and a floating copy over the scene, and turns actions on them into
 * edits. A paste goes from clipboard or file through a SceneClip to startFloating, is moved about,
 * and ends in place, which makes it the selection. Changes to the scene run inside session_.edit
 * and end with canvas_.sceneChanged. floating_ and placingPress_ together decide whether the
 * canvas's pointer is held, so setFloating sets or drops the copy and pointerReleased ends the
 * press.
 */
#include "SelectionEdits.h"

#include <utility>

#include "TolpFileIO.h"

void SelectionEdits::changed() {
  if (onChange) onChange();
}

void SelectionEdits::select(CellPoint from, CellPoint to) {
  const CellRect inside = intersection(rectBetween(from, to), sceneRect(canvas_));
  selection_ = isEmpty(inside) ? std::nullopt : std::optional<CellRect>(inside);
  changed();
}

void SelectionEdits::selectDragged(CellPoint from, CellPoint to) {
  // The one-cell case is caught here and not in select, so that selectAll still works on a scene
  // of a single cell.
  if (from == to) {
    selection_.reset();
    changed();
  } else {
    select(from, to);
  }
}

void SelectionEdits::selectAll() {
  // Corners are included, hence the -1: 80 x 50 cells end at {79, 49}.
  select({0, 0}, {canvas_.sceneWidth() - 1, canvas_.sceneHeight() - 1});
}

// With a copy floating, the selection beneath it survives; a second call then forgets that.
void SelectionEdits::deselect() {
  if (floating_)
    setFloating(std::nullopt);
  else
    selection_.reset();
  changed();
}

void SelectionEdits::setFloating(std::optional<FloatingCopy> copy) {
  floating_ = std::move(copy);
  // During a placing press the hold outlasts the copy.
  session_.holdPointer(floating_.has_value() || placingPress_);
}

SceneSnapshot SelectionEdits::selectionFile() {
  if (!selection_) return {};
  return partOfScene(session_.currentScene(), *selection_);
}

bool SelectionEdits::copy() {
  const SceneSnapshot file = selectionFile();
  if (file.empty()) return false;
  if (!clipboard_.put(file)) {
    prompts_.showError(texts_[TextId::ClipboardFailed]);
    return false;
  }
  return true;
}

bool SelectionEdits::cut() {
  // A failed copy stops here, so cells are not emptied unless they reached the clipboard.
  return copy() && deleteSelection();
}

bool SelectionEdits::deleteSelection() {
  // An area with nothing in it makes no edit.
  if (!selection_ || !areaHoldsAnything(canvas_, *selection_)) return false;
  session_.edit([this] {
    emptyArea(canvas_, *selection_);
    canvas_.sceneChanged();
  });
  return true;
}

bool SelectionEdits::paste(CellPoint at) {
  const std::optional<SceneSnapshot> file = clipboard_.take();
  return file && pasteSceneFile(*file, at);
}

bool SelectionEdits::pasteFromFile(CellPoint at) {
  const std::optional<std::string> path = prompts_.askOpenPath();
  if (!path) return false;
  std::optional<SceneClip> clip = clipOfFileAt(*path);
  if (!clip) {
    prompts_.showError(texts_.format(TextId::OpenFailed, {*path}));
    return false;
  }
  startFloating(std::move(*clip), at);
  return true;
}

// Answers false without a message; pasteFromFile reports its own failure because it has a path to
// name.
bool SelectionEdits::pasteSceneFile(const SceneSnapshot& file, CellPoint at) {
  std::optional<SceneClip> clip = clipOfSceneFile(file);
  if (!clip) return false;
  startFloating(std::move(*clip), at);
  return true;
}

void SelectionEdits::startFloating(SceneClip clip, CellPoint at) {
  setFloating(FloatingCopy{std::move(clip), at});
  changed();
  // `clip` has been moved from, so the size is read from the floating copy.
  const SceneClip& shown = floating_->clip;
  if (shown.width > canvas_.sceneWidth() || shown.height > canvas_.sceneHeight())
    prompts_.showError(
        texts_.format(TextId::PasteLargerThanScene,
                      {std::to_string(shown.width), std::to_string(shown.height),
                       std::to_string(canvas_.sceneWidth()), std::to_string(canvas_.sceneHeight())}));
}

void SelectionEdits::moveFloating(CellPoint topLeft) {
  // Pointer moves within one cell end here and do not call onChange.
  if (!floating_ || floating_->topLeft == topLeft) return;
  floating_->topLeft = topLeft;
  changed();
}

void SelectionEdits::nudge(int dx, int dy) {
  if (floating_) moveFloating({floating_->topLeft.x + dx, floating_->topLeft.y + dy});
}

bool SelectionEdits::floatingFits() const {
  return floating_ && intersection(floating_->area(), sceneRect(canvas_)) == floating_->area();
}

bool SelectionEdits::place() {
  // Looser than floatingFits: one cell of overlap is enough.
  if (!floating_ || isEmpty(intersection(floating_->area(), sceneRect(canvas_)))) return false;
  session_.edit([this] {
    selection_ = placeClip(canvas_, floating_->clip, floating_->topLeft);
    // Dropped before sceneChanged, so the copy no longer floats when that runs.
    setFloating(std::nullopt);
    canvas_.sceneChanged();
  });
  changed();
  return true;
}

bool SelectionEdits::pressToPlace() {
  if (!floating_) return false;
  // Must be set before place, whose setFloating would otherwise release the pointer in the middle
  // of the press.
  placingPress_ = true;
  return place();
}

void SelectionEdits::pointerReleased() {
  if (!placingPress_) return;
  placingPress_ = false;
  // If place found no overlap, the copy still floats and the hold goes on.
  session_.holdPointer(floating_.has_value());
}

bool SelectionEdits::flip(bool horizontally) {
  if (floating_) {
    // The scene is not touched yet, so this is no edit.
    floating_->clip = flipped(floating_->clip, horizontally);
    changed();
    return true;
  }
  if (!selection_) return false;
  const std::optional<SceneClip> clip = clipOfSceneFile(selectionFile());
  if (!clip) return false;
  const SceneClip mirror = flipped(*clip, horizontally);
  // A symmetrical selection would come out the same, so no edit is made.
  if (mirror.cells == clip->cells && mirror.grains == clip->grains) return false;
  session_.edit([this, &mirror] {
    placeClip(canvas_, mirror, {selection_->x, selection_->y});
    canvas_.sceneChanged();
  });
  return true;
}

bool SelectionEdits::saveSelectionAs() {
  if (!selection_) return false;
  const std::optional<std::string> path = prompts_.askSavePath("");
  if (!path) return false;
  const SceneSnapshot file = selectionFile();
  if (file.empty() || !replaceFileBytes(path->c_str(), file.data(), file.size())) {
    prompts_.showError(texts_.format(TextId::SaveFailed, {*path}));
    return false;
  }
  return true;
}

// A selection over columns 5 to 14 keeps 5 to 11 when the grid shrinks to 12 columns. A floating
// copy is left as it is, since it may lie outside the grid.
void SelectionEdits::sceneReplaced() {
  if (!selection_) return;
  const CellRect inside = intersection(*selection_, sceneRect(canvas_));
  if (inside == *selection_) return;
  selection_ = isEmpty(inside) ? std::nullopt : std::optional<CellRect>(inside);
  changed();
}
