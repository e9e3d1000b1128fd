#include "UndoStack.h"

#include <utility>

void UndoStack::push(SceneSnapshot before) {
  for (const SceneSnapshot& step : redo_) bytes_ -= step.size();
  redo_.clear();
  bytes_ += before.size();
  undo_.push_back(std::move(before));
  trim();
}

bool UndoStack::undo(SceneSnapshot& scene) {
  if (undo_.empty()) return false;
  bytes_ += scene.size();
  redo_.push_back(std::move(scene));
  scene = std::move(undo_.back());
  undo_.pop_back();
  bytes_ -= scene.size();
  trim();
  return true;
}

bool UndoStack::redo(SceneSnapshot& scene) {
  if (redo_.empty()) return false;
  bytes_ += scene.size();
  undo_.push_back(std::move(scene));
  scene = std::move(redo_.back());
  redo_.pop_back();
  bytes_ -= scene.size();
  trim();
  return true;
}

void UndoStack::clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

// Oldest undo steps first, then the redo steps farthest away; the newest
// undo step stays whatever its size.
void UndoStack::trim() {
  while (bytes_ > budget_ && undo_.size() > 1) {
    bytes_ -= undo_.front().size();
    undo_.pop_front();
  }
  while (bytes_ > budget_ && !redo_.empty()) {
    bytes_ -= redo_.front().size();
    redo_.pop_front();
  }
}
