/*
 * Keeps a short list of paths, newest first, in which add does the ordering, the removal of
 * duplicates and the limit; assign is built on it.
 */
#include "RecentFiles.h"

#include <algorithm>

namespace {
// Only A to Z are folded; other letters must match byte for byte.
bool samePath(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}
}  // namespace

void RecentFiles::add(const std::string& path) {
  if (path.empty()) return;
  // A known path moves to the front in its new spelling.
  remove(path);
  paths_.insert(paths_.begin(), path);
  if (paths_.size() > kMaxFiles) paths_.resize(kMaxFiles);
}

void RecentFiles::remove(const std::string& path) {
  paths_.erase(
      std::remove_if(paths_.begin(), paths_.end(), [&](const std::string& p) { return samePath(p, path); }),
      paths_.end());
}

void RecentFiles::assign(const std::vector<std::string>& paths) {
  paths_.clear();
  // Added backwards, so the first path ends in front.
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) add(*it);
}
