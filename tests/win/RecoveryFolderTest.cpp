// The recovery copies' folder on the system: the files each editor keeps
// there, and the lock that tells a living editor's copy from one left behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "RecoveryFolder.h"
#include "SysUtils.h"

namespace {

// Gives each test a folder path of its own, made from the process id and the test's name. Only the
// path is set up here: the folder appears with the first copy a store writes or with plantFile, so
// tests also cover a folder that does not exist yet.
class RecoveryFolderTest : public testing::Test {
protected:
  RecoveryFolderTest() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The folder a store makes with its parent on the first copy.
    parent = std::wstring(temp) + L"tolp-recovery-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
             Utf8ToWide(testing::UnitTest::GetInstance()->current_test_info()->name());
    folder = parent + L"\\Recovery";
    // Clears what an earlier run with the same process id may have left; a missing folder simply
    // lists no files.
    emptyFolder();
  }
  ~RecoveryFolderTest() override {
    emptyFolder();
    // The inner folder goes first, since RemoveDirectoryW takes only empty ones.
    RemoveDirectoryW(folder.c_str());
    RemoveDirectoryW(parent.c_str());
  }

  std::set<std::wstring> files() const {
    std::set<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      // Leaves out subfolders, and with them the "." and ".." entries.
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.insert(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
  }
  // The names of the files of one kind, without the extension.
  std::set<std::wstring> filesEndingIn(const std::wstring& extension) const {
    std::set<std::wstring> names;
    // The size check keeps the subtraction from wrapping below zero, and a name that is nothing
    // but the extension is not counted.
    for (const std::wstring& name : files())
      if (name.size() > extension.size() && name.substr(name.size() - extension.size()) == extension)
        names.insert(name.substr(0, name.size() - extension.size()));
    return names;
  }
  void emptyFolder() const {
    for (const std::wstring& name : files()) DeleteFileW((folder + L"\\" + name).c_str());
  }
  void plantFile(const std::wstring& name, const std::string& bytes) const {
    // CreateDirectoryW makes one level at a time, so the parent comes first. When a folder already
    // exists the call fails without harm.
    CreateDirectoryW(parent.c_str(), nullptr);
    CreateDirectoryW(folder.c_str(), nullptr);
    HANDLE file = CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }

  std::wstring parent;
  std::wstring folder;
  const SceneSnapshot scene{'T', 'O', 'L', 'P', 4, 0, 1, 2, 3};
};

TEST_F(RecoveryFolderTest, ALivingEditorsCopyIsNotOfferedAndOnceItEndsItIs) {
  const std::string original = "C:\\Users\\me\\シーン\\砂時計.tolp";
  // Held by pointer so that the test can end this editor at a chosen moment, while the other store
  // lives on.
  auto writer = std::make_unique<RecoveryFolder>(folder);
  ASSERT_TRUE(writer->write(scene, original));
  EXPECT_EQ(filesEndingIn(L".tolp").size(), 1u);
  // Compared without extensions: the copy and its lock share one name.
  EXPECT_EQ(filesEndingIn(L".lock"), filesEndingIn(L".tolp"));

  RecoveryFolder starting(folder);
  EXPECT_FALSE(starting.takeOrphan().has_value()) << "the copy of an editor still running was offered";

  writer.reset();  // as when its process is killed: the system closes the lock
  EXPECT_TRUE(filesEndingIn(L".lock").empty()) << "the lock outlived its editor";
  std::optional<RecoveredCopy> left = starting.takeOrphan();
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(left->scene, scene);
  EXPECT_EQ(left->originalPath, original);
  EXPECT_FALSE(starting.takeOrphan().has_value()) << "the same copy was offered twice";

  // The discard has to clear everything kept under this id, the copy, its path file and its lock,
  // as the folder must then hold no file at all.
  starting.discard(left->id);
  EXPECT_TRUE(files().empty());
}

TEST_F(RecoveryFolderTest, ACopyTakenByOneEditorIsNotOfferedByAnother) {
  // The temporary store ends with this statement, which leaves a copy that no living editor holds.
  // Both stores below could claim it, and the first to ask gets it.
  RecoveryFolder(folder).write(scene, "");
  RecoveryFolder first(folder), second(folder);
  const std::optional<RecoveredCopy> taken = first.takeOrphan();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->originalPath, "");
  EXPECT_FALSE(second.takeOrphan().has_value());
}

TEST_F(RecoveryFolderTest, RemovingTheCopyLeavesOnlyTheLockWhichGoesWithTheEditor) {
  {
    RecoveryFolder store(folder);
    ASSERT_TRUE(store.write(scene, "a.tolp"));
    // The second write replaces the first copy instead of adding one, though scene and path both
    // differ.
    ASSERT_TRUE(store.write(SceneSnapshot{9, 9}, "b.tolp"));
    EXPECT_EQ(filesEndingIn(L".tolp").size(), 1u) << "one copy per editor";
    store.remove();
    EXPECT_TRUE(filesEndingIn(L".tolp").empty());
    EXPECT_TRUE(filesEndingIn(L".path").empty());
  }
  // The store has ended with the scope above, and its lock, the one file that remove left, must
  // have gone with it.
  EXPECT_TRUE(files().empty());
}

// A power cut leaves the lock file behind with nobody holding it; a copy
// that cannot be read is removed rather than offered.
TEST_F(RecoveryFolderTest, StaleLocksAndEmptyCopies) {
  // Three planted files make two cases: 4242-1 is a readable copy whose lock file exists but is
  // not held, so it must be offered; 4243-2 is an empty copy without a lock, which must not be.
  plantFile(L"4242-1.tolp", std::string(scene.begin(), scene.end()));
  plantFile(L"4242-1.lock", "");
  plantFile(L"4243-2.tolp", "");
  RecoveryFolder starting(folder);
  const std::optional<RecoveredCopy> left = starting.takeOrphan();
  ASSERT_TRUE(left.has_value());
  EXPECT_EQ(left->scene, scene);
  EXPECT_EQ(left->originalPath, "") << "a copy without its side file names no file";
  EXPECT_FALSE(starting.takeOrphan().has_value());
  // The copy that was taken but not discarded keeps its file; only the empty one is gone.
  EXPECT_EQ(filesEndingIn(L".tolp"), std::set<std::wstring>{L"4242-1"}) << "the empty copy stayed";
}

TEST_F(RecoveryFolderTest, TheFirstCopyMakesEveryMissingFolderAboveIt) {
  // As in a new profile, where even the local application data folder may be missing.
  {
    // Nothing exists yet below the temporary folder, so this one write has to make the fixture's
    // two folders and three more.
    RecoveryFolder store(folder + L"\\Local\\Tolp\\Recovery");
    EXPECT_TRUE(store.write(scene, ""));
    store.remove();
  }
  // Deepest first, as only empty folders can be removed; the scope above has already ended the
  // store and its lock. The fixture's destructor would not reach these levels.
  for (const wchar_t* made : {L"\\Local\\Tolp\\Recovery", L"\\Local\\Tolp", L"\\Local"})
    RemoveDirectoryW((folder + made).c_str());
}

TEST_F(RecoveryFolderTest, AFolderThatCannotBeMadeRefusesCopiesQuietly) {
  // A plain file named taken stands where the path needs a folder, so nothing can be made beneath
  // it.
  plantFile(L"taken", "");
  RecoveryFolder store(folder + L"\\taken\\Recovery");
  EXPECT_FALSE(store.write(scene, ""));
  EXPECT_FALSE(store.takeOrphan().has_value());
  // Removing when no copy was ever written must be harmless too.
  store.remove();
}

TEST(RecoveryUserFolder, IsInTheLocalApplicationData) {
  wchar_t local[MAX_PATH];
  // The result is 0 when the variable is not set; the test then stops here, before local is read.
  ASSERT_GT(GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH), 0u);
  EXPECT_EQ(RecoveryFolder::userFolder(), std::wstring(local) + L"\\Tolp\\Recovery");
}

}  // namespace
