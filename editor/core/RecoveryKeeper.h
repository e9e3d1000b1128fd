// When the editor writes the recovery copy of its scene and when it removes
// it, and the offer to bring back a copy an editor left behind.
//
// While the document has unsaved changes a copy is written an interval
// after they began and each interval after that (never in the middle of a
// drag, which the next tick waits out), and at once when a run starts. The
// copy goes as soon as the document has no unsaved changes (saved, or
// discarded for a new or opened scene) and when the editor closes normally.
// A copy that cannot be written is tried again at the next interval: the
// window may note it, nothing asks the person.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "EditorSession.h"
#include "RecoveryStore.h"

class RecoveryKeeper {
public:
  static constexpr uint32_t kDefaultIntervalMs = 60000;

  RecoveryKeeper(EditorSession& session, RecoveryStore& store, uint32_t intervalMs = kDefaultIntervalMs);
  RecoveryKeeper(const RecoveryKeeper&) = delete;
  RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

  uint32_t intervalMs() const { return intervalMs_; }
  // The clock, in milliseconds from any start; writes a copy when one is due.
  void tick(uint64_t nowMs);
  // A run is starting: the scene as it is now, before the grains move.
  void runStarting();
  // The session changed (its onChange): the copy goes once nothing is unsaved.
  void sessionChanged();
  // The editor closes normally, its changes saved or given up.
  void closing();
  // Whether the last copy could not be written.
  bool writeFailed() const { return writeFailed_; }

  // Offers each copy an editor left behind in turn until one is restored:
  // askRestore answers yes or no; a copy declined, or one the canvas
  // refuses, is removed. A restored copy is the document's unsaved changes
  // and is removed with this editor's own copy. True when one was restored.
  bool offerOrphans(const std::function<bool()>& askRestore);

private:
  void writeNow();
  void removeCopies();

  EditorSession& session_;
  RecoveryStore& store_;
  uint32_t intervalMs_;
  std::optional<uint64_t> dueAt_;  // while there are unsaved changes
  bool copyMayExist_ = false;
  bool writeFailed_ = false;
  // The restored copy of an editor that ended, until this editor's own copy
  // or a save takes its place.
  std::optional<std::string> adopted_;
};
