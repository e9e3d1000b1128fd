// The files opened or saved last, newest first, without duplicates (paths
// compared without regard to case, as the system names files).
#pragma once

#include <string>
#include <vector>

class RecentFiles {
public:
  static constexpr size_t kMaxFiles = 8;

  const std::vector<std::string>& paths() const { return paths_; }
  // Puts the path first; the oldest beyond kMaxFiles drop out.
  void add(const std::string& path);
  void remove(const std::string& path);
  // Replaces the list (read back from the settings), dropping empty
  // names, duplicates and those beyond kMaxFiles.
  void assign(const std::vector<std::string>& paths);

private:
  std::vector<std::string> paths_;
};
