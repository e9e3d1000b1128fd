/*
 * Checks the list of recently used files: newest first, at most eight, and no path twice even when
 * the case differs.
 */
#include <gtest/gtest.h>

#include "RecentFiles.h"

namespace {

using Paths = std::vector<std::string>;

TEST(RecentFiles, NewestFirstWithoutDuplicatesOfAnyCase) {
  RecentFiles recent;
  recent.add("C:\\a.tolp");
  recent.add("C:\\b.tolp");
  recent.add("c:\\A.TOLP");
  recent.add("");
  EXPECT_EQ(recent.paths(), (Paths{"c:\\A.TOLP", "C:\\b.tolp"}));
  recent.remove("C:\\B.tolp");
  EXPECT_EQ(recent.paths(), (Paths{"c:\\A.TOLP"}));
}

TEST(RecentFiles, KeepsTheNewestEight) {
  RecentFiles recent;
  for (int i = 0; i < 10; ++i) recent.add("f" + std::to_string(i));
  EXPECT_EQ(recent.paths(), (Paths{"f9", "f8", "f7", "f6", "f5", "f4", "f3", "f2"}));
}

TEST(RecentFiles, AssignKeepsTheOrderGiven) {
  RecentFiles recent;
  // The empty entry is skipped and "X" repeats "x", so here the first spelling stays, while add
  // keeps the latest.
  recent.assign({"x", "", "y", "X", "z"});
  EXPECT_EQ(recent.paths(), (Paths{"x", "y", "z"}));
}

}  // namespace
