#include "RecoveryKeeper.h"

RecoveryKeeper::RecoveryKeeper(EditorSession& session, RecoveryStore& store, uint32_t intervalMs)
    : session_(session), store_(store), intervalMs_(intervalMs) {}

void RecoveryKeeper::tick(uint64_t nowMs) {
  if (!session_.document().dirty()) {
    dueAt_.reset();
    return;
  }
  if (!dueAt_) {
    dueAt_ = nowMs + intervalMs_;
    return;
  }
  // The canvas is drawing a stroke: the scene is taken once it is done.
  if (nowMs < *dueAt_ || session_.dragging()) return;
  writeNow();
  dueAt_ = nowMs + intervalMs_;
}

void RecoveryKeeper::runStarting() {
  if (session_.document().dirty()) writeNow();
}

void RecoveryKeeper::sessionChanged() {
  if (session_.document().dirty()) return;
  dueAt_.reset();
  if (copyMayExist_ || adopted_) removeCopies();
}

void RecoveryKeeper::closing() {
  removeCopies();
}

void RecoveryKeeper::writeNow() {
  const SceneSnapshot scene = session_.currentScene();
  copyMayExist_ = true;
  writeFailed_ = scene.empty() || !store_.write(scene, session_.document().path());
  if (!writeFailed_ && adopted_) {
    store_.discard(*adopted_);
    adopted_.reset();
  }
}

void RecoveryKeeper::removeCopies() {
  store_.remove();
  copyMayExist_ = false;
  writeFailed_ = false;
  if (adopted_) store_.discard(*adopted_);
  adopted_.reset();
}

bool RecoveryKeeper::offerOrphans(const std::function<bool()>& askRestore) {
  while (std::optional<RecoveredCopy> copy = store_.takeOrphan()) {
    if (askRestore() && session_.restoreRecovered(copy->scene, copy->originalPath)) {
      // Kept until this editor's own copy holds the scene, so that a crash
      // before then loses nothing.
      adopted_ = copy->id;
      return true;
    }
    store_.discard(copy->id);
  }
  return false;
}
