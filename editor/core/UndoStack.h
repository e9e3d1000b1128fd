// Undo and redo of edits as whole-scene snapshots (the bytes of a scene
// file), within a memory budget: when the snapshots held exceed it, the
// oldest undo steps go first. The newest undo step is always kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

using SceneSnapshot = std::vector<uint8_t>;

class UndoStack {
public:
  static constexpr size_t kDefaultBudget = size_t{256} << 20;  // 256 MiB

  explicit UndoStack(size_t budgetBytes = kDefaultBudget) : budget_(budgetBytes) {}

  // Records the scene as it was before an edit; forgets what could be redone.
  void push(SceneSnapshot before);
  // Trades the current scene for the one before the last edit; false with
  // nothing to undo (then `scene` is left alone).
  bool undo(SceneSnapshot& scene);
  // The opposite of undo.
  bool redo(SceneSnapshot& scene);
  void clear();

  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  size_t undoCount() const { return undo_.size(); }
  size_t redoCount() const { return redo_.size(); }
  size_t bytesHeld() const { return bytes_; }

private:
  void trim();

  size_t budget_;
  size_t bytes_ = 0;
  std::deque<SceneSnapshot> undo_;  // oldest first
  std::deque<SceneSnapshot> redo_;  // oldest first
};
