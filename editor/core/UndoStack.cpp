#include "UndoStack.h"

#include <new>
#include <utility>

void UndoStack::pushOnto(Steps& steps, SceneSnapshot& scene, SceneStateId id) {
  // Everything that may run out of memory comes first, so that a failure
  // leaves the steps, and the caller's scene, as they were.
  SceneDelta delta;
  if (!steps.empty()) delta = SceneDelta::between(scene, steps.back().whole);
  steps.emplace_back();
  Step& step = steps.back();
  step.whole = std::move(scene);
  step.id = id;
  bytes_ += step.size();
  if (steps.size() > 1) {
    Step& nearest = steps[steps.size() - 2];
    bytes_ -= nearest.size();
    nearest.fromNearer = std::move(delta);
    nearest.isWhole = false;
    recycle(std::move(nearest.whole));
    bytes_ += nearest.size();
  }
}

void UndoStack::push(SceneSnapshot before, SceneStateId id) {
  pushOnto(undo_, before, id);
  for (const Step& step : redo_) bytes_ -= step.size();
  if (!redo_.empty()) recycle(std::move(redo_.back().whole));
  redo_.clear();
  trim();
}

bool UndoStack::step(UndoDirection direction, SceneSnapshot& scene, SceneStateId& id) {
  const bool back = direction == UndoDirection::Back;
  Steps& from = back ? undo_ : redo_;
  Steps& to = back ? redo_ : undo_;
  if (from.empty()) return false;
  // The step that comes next to the present after this one, made whole
  // first: a failure leaves both sides as they were.
  SceneSnapshot nextWhole;
  if (from.size() > 1) {
    nextWhole = takeSpare();
    from[from.size() - 2].fromNearer.applyTo(from.back().whole, nextWhole);
  }
  pushOnto(to, scene, id);

  Step taken = std::move(from.back());
  from.pop_back();
  bytes_ -= taken.size();
  if (!from.empty()) {
    Step& next = from.back();
    bytes_ -= next.size();
    next.whole = std::move(nextWhole);
    next.fromNearer = SceneDelta{};
    next.isWhole = true;
    bytes_ += next.size();
  }
  scene = std::move(taken.whole);
  id = taken.id;
  trim();
  return true;
}

void UndoStack::clear() {
  undo_.clear();
  redo_.clear();
  spares_.clear();
  bytes_ = 0;
}

SceneSnapshot UndoStack::takeSpare() {
  if (spares_.empty()) return {};
  SceneSnapshot spare = std::move(spares_.back());
  spares_.pop_back();
  return spare;
}

// Keeps the two largest.
void UndoStack::recycle(SceneSnapshot scene) {
  constexpr size_t kSpares = 2;
  if (scene.capacity() == 0) return;
  try {
    if (spares_.size() < kSpares) {
      spares_.push_back(std::move(scene));
      return;
    }
  } catch (const std::bad_alloc&) {
    return;
  }
  auto smallest = spares_.begin();
  for (auto it = spares_.begin(); it != spares_.end(); ++it)
    if (it->capacity() < smallest->capacity()) smallest = it;
  if (scene.capacity() > smallest->capacity()) *smallest = std::move(scene);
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
