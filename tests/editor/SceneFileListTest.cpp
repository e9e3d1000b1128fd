/*
 * Adds file names to a semicolon-separated list and checks both the reported result and the list
 * afterwards. The comparison of names is passed in, so the tests can supply their own. The last
 * test hands the extended list to SplitFileList, because a name counts as added only if it comes
 * out whole again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "SceneFileList.h"

namespace {

// Paths equal but for the case of ASCII letters, as a stand-in for the system's comparison.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
  // The length test comes first because std::equal reads as many characters from b as a has. The
  // casts keep tolower defined for bytes above 127, which char may hold as negative values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// "C:\s\1.tolp;C:\s\2.tolp;..." with the names first to last.
std::string numberedList(int first, int last) {
  // The separator goes before each name but the first, so the list has no empty names.
  std::string list;
  for (int i = first; i <= last; ++i)
    list += (i > first ? ";" : "") + std::string("C:\\s\\") + std::to_string(i) + ".tolp";
  return list;
}

TEST(AddToFileList, AddsEachFileOnceUpToTheSaversLimit) {
  struct Case {
    const char* what;
    std::string list;
    std::string path;
    TFileListAddition result;
    std::string after;  // the list afterwards
  };
  const std::string full = numberedList(1, 64);
  const std::string longer = numberedList(1, 70);
  // The order of the checks shows at the limit: a name among the first 64 is reported as listed
  // even when the list is full, but one in place 70 is not looked at and gives Full. Empty names
  // take no place, so 63 names and ";;" leave room for one more. A refused name leaves the list
  // untouched.
  const Case cases[] = {
      {"empty list", "", "C:\\a.tolp", TFileListAddition::Added, "C:\\a.tolp"},
      {"at the end", "C:\\a.tolp", "C:\\b.tolp", TFileListAddition::Added, "C:\\a.tolp;C:\\b.tolp"},
      {"present already", "C:\\a.tolp;C:\\b.tolp", "C:\\a.tolp", TFileListAddition::AlreadyListed,
       "C:\\a.tolp;C:\\b.tolp"},
      {"different case", "C:\\Scenes\\A.tolp", "c:\\scenes\\a.TOLP", TFileListAddition::AlreadyListed,
       "C:\\Scenes\\A.tolp"},
      {"empty names dropped", ";C:\\a.tolp;;", "C:\\b.tolp", TFileListAddition::Added,
       "C:\\a.tolp;C:\\b.tolp"},
      {"separator in the name", "C:\\a.tolp", "C:\\x;y.tolp", TFileListAddition::DoesNotFit, "C:\\a.tolp"},
      {"empty name", "C:\\a.tolp", "", TFileListAddition::DoesNotFit, "C:\\a.tolp"},
      {"63 names", numberedList(1, 63), "C:\\s\\64.tolp", TFileListAddition::Added, full},
      {"63 names and empty ones", numberedList(1, 63) + ";;", "C:\\s\\64.tolp", TFileListAddition::Added,
       full},
      {"full at 64", full, "C:\\new.tolp", TFileListAddition::Full, full},
      {"full, listed among the 64", full, "C:\\s\\64.tolp", TFileListAddition::AlreadyListed, full},
      {"listed beyond the 64 the saver picks among", longer, "C:\\s\\70.tolp", TFileListAddition::Full,
       longer},
  };
  for (const Case& c : cases) {
    // The list is changed in place, so each case works on its own copy.
    std::string list = c.list;
    EXPECT_EQ(AddToFileList(list, c.path, sameIgnoringCase), c.result) << c.what;
    EXPECT_EQ(list, c.after) << c.what;
  }
}

TEST(AddToFileList, AddedNameIsTheOneTheSaverSplitsOut) {
  std::string list = "C:\\a b\\x.tolp";
  // Neither the space nor the non-ASCII letters may split or alter a name.
  ASSERT_EQ(AddToFileList(list, "D:\\scènes\\日本.tolp", sameIgnoringCase), TFileListAddition::Added);
  EXPECT_EQ(SplitFileList(list), (std::vector<std::string>{"C:\\a b\\x.tolp", "D:\\scènes\\日本.tolp"}));
}

}  // namespace
