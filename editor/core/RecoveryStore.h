// Where the editor keeps the recovery copy of a scene with unsaved changes,
// so that the work outlives a crash or a power cut, and finds the copies of
// editors that ended without removing theirs.
#pragma once

#include <optional>
#include <string>

#include "UndoStack.h"

// A copy an editor left behind: the scene as the bytes of its file, and the
// file it was edited from (empty when it had none).
struct RecoveredCopy {
  std::string id;
  SceneSnapshot scene;
  std::string originalPath;
};

class RecoveryStore {
public:
  virtual ~RecoveryStore() = default;

  // This editor's copy, replacing the one before; false when it could not be
  // written.
  virtual bool write(const SceneSnapshot& scene, const std::string& originalPath) = 0;
  // Removes this editor's copy, if there is one.
  virtual void remove() = 0;
  // The next copy whose editor has ended, held for this editor (another one
  // starting now does not see it) until discarded or this editor ends;
  // nothing when none is left.
  virtual std::optional<RecoveredCopy> takeOrphan() = 0;
  // Removes a copy takeOrphan gave.
  virtual void discard(const std::string& id) = 0;
};
