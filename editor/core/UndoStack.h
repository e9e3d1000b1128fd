// Undo and redo of edits as whole-scene snapshots (the bytes of a scene
// file), within a memory budget: when the snapshots held exceed it, the
// oldest undo steps go first. The newest undo step is always kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

using SceneSnapshot = std::vector<uint8_t>;

// Undo goes back to the scene before the last edit, redo forward again.
enum class UndoDirection : uint8_t { Back, Forward };

class UndoStack {
public:
  static constexpr size_t kDefaultBudget = size_t{256} << 20;  // 256 MiB

  explicit UndoStack(size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

  // Records the scene as it was before an edit; forgets what could be redone.
  void push(SceneSnapshot before);
  // Trades the current scene for the one a step back (before the last
  // edit) or forward; false with no step that way (then `scene` is left
  // alone).
  bool step(UndoDirection direction, SceneSnapshot& scene);
  bool undo(SceneSnapshot& scene) { return step(UndoDirection::Back, scene); }
  bool redo(SceneSnapshot& scene) { return step(UndoDirection::Forward, scene); }
  void clear();

  bool canStep(UndoDirection direction) const { return !stepsTowards(direction).empty(); }
  bool canUndo() const { return canStep(UndoDirection::Back); }
  bool canRedo() const { return canStep(UndoDirection::Forward); }
  size_t undoCount() const { return undo_.size(); }
  size_t redoCount() const { return redo_.size(); }
  size_t bytesHeld() const { return bytes_; }

private:
  const std::deque<SceneSnapshot>& stepsTowards(UndoDirection direction) const {
    return direction == UndoDirection::Back ? undo_ : redo_;
  }
  void trim();

  size_t budget_;
  size_t bytes_ = 0;
  std::deque<SceneSnapshot> undo_;  // oldest first
  std::deque<SceneSnapshot> redo_;  // oldest first
};
