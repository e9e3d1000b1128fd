#include "UndoStack.h"

#include <utility>

void UndoStack::push(SceneSnapshot before) {
  for (const SceneSnapshot& step : redo_) bytes_ -= step.size();
  redo_.clear();
  bytes_ += before.size();
  undo_.push_back(std::move(before));
  trim();
}

bool UndoStack::step(UndoDirection direction, SceneSnapshot& scene) {
  const bool back = direction == UndoDirection::Back;
  std::deque<SceneSnapshot>& from = back ? undo_ : redo_;
  std::deque<SceneSnapshot>& to = back ? redo_ : undo_;
  if (from.empty()) return false;
  bytes_ += scene.size();
  to.push_back(std::move(scene));
  scene = std::move(from.back());
  from.pop_back();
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
