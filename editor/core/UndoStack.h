// Undo and redo of edits as scene snapshots (the bytes of a scene file),
// within a memory budget: when the steps held exceed it, the oldest undo
// steps go first. The newest undo step is always kept.
//
// Only the step next to the present, on either side, is held whole; every
// other step is held as the SceneDelta from its neighbour nearer the
// present, so that a stroke costs about what it changed, at any scene size.
//
// Each snapshot carries the number of the scene state it shows, so that the
// editor can tell whether an undo or redo came back to the state last saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "EditorDocument.h"
#include "SceneDelta.h"

using SceneSnapshot = std::vector<uint8_t>;

// Undo goes back to the scene before the last edit, redo forward again.
enum class UndoDirection : uint8_t { Back, Forward };

class UndoStack {
public:
  static constexpr size_t kDefaultBudget = size_t{256} << 20;  // 256 MiB

  explicit UndoStack(size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

  // Records the scene as it was before an edit; forgets what could be redone.
  // Throws std::bad_alloc, with nothing changed, when memory runs out.
  void push(SceneSnapshot before, SceneStateId id = 0);
  // Trades the current scene (and its state) for the one a step back
  // (before the last edit) or forward; false with no step that way (then
  // `scene` is left alone). Throws std::bad_alloc, with nothing changed.
  bool step(UndoDirection direction, SceneSnapshot& scene, SceneStateId& id);
  bool step(UndoDirection direction, SceneSnapshot& scene) {
    SceneStateId id = 0;
    return step(direction, scene, id);
  }
  // The scene a step that way would bring; requires canStep(direction).
  const SceneSnapshot& peek(UndoDirection direction) const { return stepsTowards(direction).back().whole; }
  bool undo(SceneSnapshot& scene) { return step(UndoDirection::Back, scene); }
  bool redo(SceneSnapshot& scene) { return step(UndoDirection::Forward, scene); }
  void clear();

  // A scene's buffer to encode the next snapshot into: the memory of a
  // whole scene the list no longer needs, so that a large scene's
  // snapshots do not each take fresh memory from the system. Empty when
  // there is none. `recycle` gives one back. An undo needs two at once
  // (the scene now, and the step that comes next to the present).
  SceneSnapshot takeSpare();
  void recycle(SceneSnapshot scene);

  bool canStep(UndoDirection direction) const { return !stepsTowards(direction).empty(); }
  bool canUndo() const { return canStep(UndoDirection::Back); }
  bool canRedo() const { return canStep(UndoDirection::Forward); }
  size_t undoCount() const { return undo_.size(); }
  size_t redoCount() const { return redo_.size(); }
  size_t bytesHeld() const { return bytes_; }

private:
  // A step: the whole scene next to the present, a delta further away.
  struct Step {
    SceneSnapshot whole;
    SceneDelta fromNearer;
    bool isWhole = true;
    SceneStateId id = 0;
    size_t size() const { return isWhole ? whole.size() : fromNearer.size(); }
  };
  using Steps = std::deque<Step>;

  const Steps& stepsTowards(UndoDirection direction) const {
    return direction == UndoDirection::Back ? undo_ : redo_;
  }
  // Moves a whole scene next to the present on that side; the step that
  // was there becomes a delta from it.
  void pushOnto(Steps& steps, SceneSnapshot& scene, SceneStateId id);
  void trim();

  size_t budget_;
  size_t bytes_ = 0;
  Steps undo_;                         // oldest first
  Steps redo_;                         // farthest first
  std::vector<SceneSnapshot> spares_;  // at most two; not counted in the budget
};
