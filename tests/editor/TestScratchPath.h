// File names in the temporary folder for the running test: named after the
// test and this run, since the same tests may run at the same time from
// another build in the same folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

inline std::string testScratchPath(const std::string& name) {
  static const std::string run = std::to_string(std::random_device{}());
  std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : test)
    if (c == '/') c = '-';
  return testing::TempDir() + "editor-" + run + "-" + test + "-" + name;
}

// A test's scratch files, removed when it goes.
class ScratchFiles {
public:
  ScratchFiles() = default;
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;
  ~ScratchFiles() {
    for (const std::string& path : made_) std::remove(path.c_str());
  }

  // A path for the running test where no file is yet.
  std::string path(const std::string& name) {
    made_.push_back(testScratchPath(name));
    std::remove(made_.back().c_str());
    return made_.back();
  }

private:
  std::vector<std::string> made_;
};
