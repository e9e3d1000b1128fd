// Recovery copies in memory, for the tests: this editor's copy, and those
// other editors left behind, as a script gives them.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "RecoveryStore.h"

struct MemoryRecoveryStore : RecoveryStore {
  std::optional<RecoveredCopy> own;
  int writes = 0;
  bool writesWork = true;
  std::deque<RecoveredCopy> orphans;
  std::vector<std::string> discarded;

  bool write(const SceneSnapshot& scene, const std::string& originalPath) override {
    ++writes;
    if (!writesWork) return false;
    own = RecoveredCopy{"own", scene, originalPath};
    return true;
  }
  void remove() override { own.reset(); }
  std::optional<RecoveredCopy> takeOrphan() override {
    if (orphans.empty()) return std::nullopt;
    RecoveredCopy copy = orphans.front();
    orphans.pop_front();
    return copy;
  }
  void discard(const std::string& id) override { discarded.push_back(id); }
};
