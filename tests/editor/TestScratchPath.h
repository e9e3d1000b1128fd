// A file name in the temporary folder for the running test: named after the
// test and this run, since the same tests may run at the same time from
// another build in the same folder.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>

inline std::string testScratchPath(const std::string& name) {
  static const std::string run = std::to_string(std::random_device{}());
  std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : test)
    if (c == '/') c = '-';
  return testing::TempDir() + "editor-" + run + "-" + test + "-" + name;
}
