// Replacing a file safely: what a save may replace, what it refuses, what the
// new file keeps of the old one, and saves that race each other.
#include <gtest/gtest.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "ScratchFolder.h"
#include "TolpFileIO.h"
#include "WholeFiles.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// GoogleTest builds a new fixture for each test, so no test sees the files of another through this
// member folder.
class FileReplace : public ::testing::Test {
protected:
  bool replace(const std::string& file, const Bytes& bytes) {
    return replaceFileBytes(file.c_str(), bytes.data(), bytes.size());
  }

  ScratchFolder scratch;
  // The two contents differ in both length and letter, so an untouched, cut short or partly
  // overwritten file cannot pass for the new one. The parentheses matter: braces would make a
  // vector of just two bytes.
  const Bytes oldBytes = Bytes(100, 'o');
  const Bytes newBytes = Bytes(300, 'n');
};

// Sets when the file (a link itself, not what it names) was last written.
void makeOlder(const std::string& file, std::chrono::minutes age) {
#ifdef _WIN32
  // Through a handle that also opens a folder.
  const HANDLE handle =
      CreateFileW(fs::path(file).wstring().c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // A fatal assertion in a helper leaves only the helper; the calling test goes on.
  ASSERT_NE(handle, INVALID_HANDLE_VALUE) << file;
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  // A FILETIME counts steps of 100 nanoseconds, 10,000,000 to the second, in two 32-bit halves.
  // They are joined for the subtraction and split again below: 61 minutes are 3,660 seconds, or
  // 36,600,000,000 steps.
  const uint64_t ticks = ((uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime) -
                         static_cast<uint64_t>(std::chrono::seconds(age).count()) * 10000000u;
  const FILETIME then{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  EXPECT_TRUE(SetFileTime(handle, nullptr, nullptr, &then)) << file;
  CloseHandle(handle);
#else
  // The first entry is the access time and the second the modification time; both get the same
  // age.
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= static_cast<time_t>(std::chrono::seconds(age).count());
  times[1] = times[0];
  // Without the no-follow flag, ageing a link would age the file it names and leave the link
  // itself looking new.
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << file;
#endif
}

TEST_F(FileReplace, StaleTemporariesOfItsOwnPatternGoFromTheTargetsFolder) {
  using std::chrono::minutes;
  // The last field is what the save is expected to do with the file, and decides whether its name
  // joins the list of those kept.
  struct Leftover {
    std::string name;
    minutes age;
    bool removed;
  };
  // The pattern is ".tolp-", thirteen lowercase hexadecimal digits and ".tmp", matched against the
  // whole name. The ages of 61 and 10 minutes bracket the limit: it must lie between them for both
  // rows to hold.
  const std::vector<Leftover> files = {
      {".tolp-0123456789abc.tmp", minutes(120), true},
      {".tolp-fedcba9876543.tmp", minutes(61), true},
      {".tolp-0123456789abd.tmp", minutes(10), false},   // perhaps a save going on now
      {".tolp-0123456789ab.tmp", minutes(120), false},   // one digit short
      {".tolp-0123456789ABE.tmp", minutes(120), false},  // not the digits a save writes
      {".tolp-0123456789abc.tmp.bak", minutes(120), false},
      {"x.tolp-0123456789abc.tmp", minutes(120), false},
      {"notes.txt", minutes(120), false},
  };
  const std::string target = scratch.path("scene.tolp");
  writeBytes(target, oldBytes);
  std::vector<std::string> kept = {"scene.tolp"};
  for (const Leftover& file : files) {
    writeBytes(scratch.path(file.name), oldBytes);
    makeOlder(scratch.path(file.name), file.age);
    if (!file.removed) kept.push_back(file.name);
  }
  // A folder of the pattern, and one of another folder, stay too.
  fs::create_directories(scratch.dir() / ".tolp-00000000000a0.tmp");
  makeOlder(scratch.path(".tolp-00000000000a0.tmp"), minutes(120));
  fs::create_directory(scratch.dir() / "other");
  // Right in name and age, so only its folder can be what spares it.
  writeBytes(scratch.path("other/.tolp-0000000000c00.tmp"), oldBytes);
  makeOlder(scratch.path("other/.tolp-0000000000c00.tmp"), minutes(120));
  kept.insert(kept.end(), {".tolp-00000000000a0.tmp", "other"});
#ifndef _WIN32
  // A link of the pattern stays, and so does the file it names.
  writeBytes(scratch.path("victim"), oldBytes);
  // The named file is aged as well, so that its youth cannot be what saves it if the link were
  // followed.
  makeOlder(scratch.path("victim"), minutes(120));
  fs::create_symlink("victim", scratch.dir() / ".tolp-00000000000b0.tmp");
  makeOlder(scratch.path(".tolp-00000000000b0.tmp"), minutes(120));
  kept.insert(kept.end(), {".tolp-00000000000b0.tmp", "victim"});
#endif
  // The lists are compared element by element, so the expected names must be in the sorted order
  // of the listing.
  std::sort(kept.begin(), kept.end());

  ASSERT_TRUE(replace(target, newBytes));
  // This also shows that the save left no temporary of its own behind.
  EXPECT_EQ(scratch.listing(), kept);
  EXPECT_EQ(readBytes(target), newBytes);
  // The listing names only what lies directly in the folder, so the file one level down needs its
  // own check.
  EXPECT_TRUE(fs::exists(scratch.path("other/.tolp-0000000000c00.tmp")));
#ifndef _WIN32
  EXPECT_EQ(readBytes(scratch.path("victim")), oldBytes);
#endif
}

#ifndef _WIN32

// Follows links, so for a link this is the mode of the file it names. The result includes the file
// type, which callers mask off with 07777; that mask keeps the set-id and sticky bits as well as
// the permissions.
mode_t modeOf(const std::string& file) {
  struct stat status {};
  EXPECT_EQ(stat(file.c_str(), &status), 0) << file;
  return status.st_mode;
}

TEST_F(FileReplace, LinkPlantedBesideTheTargetIsNeverWrittenThrough) {
  // Earlier saves wrote through NAME.saving; a link there must lead nowhere.
  const std::string victim = scratch.path("victim"), target = scratch.path("scene.tolp");
  writeBytes(victim, oldBytes);
  writeBytes(target, oldBytes);
  fs::create_symlink(victim, target + ".saving");
  ASSERT_TRUE(replace(target, newBytes));
  // The link has an absolute target that exists, so a write through it would succeed and show here
  // as changed bytes.
  EXPECT_EQ(readBytes(victim), oldBytes);
  EXPECT_EQ(readBytes(target), newBytes);
  EXPECT_TRUE(fs::is_symlink(target + ".saving"));
  EXPECT_EQ(scratch.listing(), (std::vector<std::string>{"scene.tolp", "scene.tolp.saving", "victim"}));
}

TEST_F(FileReplace, ThingsThatAreNoRegularFileAreRefusedUntouched) {
  const std::string fifo = scratch.path("pipe.tolp"), folder = scratch.path("folder.tolp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directory(folder);
  fs::create_symlink(fifo, scratch.path("link-to-pipe.tolp"));
  // The link is judged by what it leads to: a pipe at its end is refused just as the pipe itself
  // is.
  for (const std::string& target : {fifo, folder, scratch.path("link-to-pipe.tolp")}) {
    EXPECT_FALSE(replace(target, newBytes)) << target;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_EQ(scratch.listing(), (std::vector<std::string>{"folder.tolp", "link-to-pipe.tolp", "pipe.tolp"}));

  // A device stays a device, also for the superuser, who could rename over
  // it. Making one takes the superuser; the copy of the null device here is
  // what a failing save may harm, never the system's own.
  const std::string device = scratch.path("null.tolp");
  // Where the user may not make devices, mknod fails and this part is skipped instead of failing
  // the test.
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    EXPECT_FALSE(replace(device, newBytes));
    EXPECT_TRUE(fs::is_character_file(device));
  }
}

// On POSIX systems a rename needs write permission on the folder, not on the file it replaces. A
// read-only target is therefore kept only if the save looks at its mode first.
TEST_F(FileReplace, ReadOnlyTargetIsRefused) {
  const std::string target = scratch.path("scene.tolp");
  for (const mode_t mode : {0444, 0400, 0000}) {
    writeBytes(target, oldBytes);
    ASSERT_EQ(chmod(target.c_str(), mode), 0);
    EXPECT_FALSE(replace(target, newBytes)) << std::oct << mode;
    EXPECT_EQ(modeOf(target) & 07777, mode);
    // The mode is compared before this line changes it. The file must then be opened up again, or
    // an ordinary user could not read it back at mode 0000, nor write it in the next round.
    ASSERT_EQ(chmod(target.c_str(), 0644), 0);
    EXPECT_EQ(readBytes(target), oldBytes) << std::oct << mode;
    EXPECT_EQ(scratch.listing(), std::vector<std::string>{"scene.tolp"});
  }
}

TEST_F(FileReplace, NewFileKeepsTheOldPermissionBits) {
  const std::string target = scratch.path("scene.tolp");
  // Mode 0200 cannot be read by its owner, so the old file has to be replaceable without being
  // read. That is also why this loop compares modes and not contents.
  for (const mode_t mode : {0600, 0640, 0604, 0755, 0200, 0666}) {
    writeBytes(target, oldBytes);
    ASSERT_EQ(chmod(target.c_str(), mode), 0);
    ASSERT_TRUE(replace(target, newBytes)) << std::oct << mode;
    EXPECT_EQ(modeOf(target) & 07777, mode) << std::oct << mode;
    // Each round starts with no file, so no mode is carried over from the round before.
    fs::remove(target);
  }
  // Set-id bits are not handed on to a file the saver may now own.
  writeBytes(target, oldBytes);
  // 06755 is 0755 with set-user-id and set-group-id on top. The mask 07777 would let either bit
  // show in the result.
  ASSERT_EQ(chmod(target.c_str(), 06755), 0);
  ASSERT_TRUE(replace(target, newBytes));
  EXPECT_EQ(modeOf(target) & 07777, 0755u);

  // A new file gets what the umask leaves of read and write for all.
  const mode_t oldMask = umask(027);
  const bool made = replace(scratch.path("new.tolp"), newBytes);
  // The umask belongs to the whole process, so it is put back before an assertion can leave the
  // test. Here 0666 without the bits of 027 gives 0640.
  umask(oldMask);
  ASSERT_TRUE(made);
  EXPECT_EQ(modeOf(scratch.path("new.tolp")) & 07777, 0640u);
}

TEST_F(FileReplace, LinkAsTargetIsFollowedAndStays) {
  fs::create_directory(scratch.dir() / "real");
  const std::string real = scratch.path("real/scene.tolp");
  writeBytes(real, oldBytes);
  // A mode other than the usual 0644 makes it visible below that the bits came from the file at
  // the end of the chain, not from a default.
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  fs::create_symlink("real/scene.tolp", scratch.dir() / "relative.tolp");  // resolved from its own folder
  // Two steps, an absolute link to a relative one, so following a single link would replace the
  // second link instead of the real file.
  fs::create_symlink(scratch.path("relative.tolp"), scratch.dir() / "chain.tolp");
  fs::create_symlink("real/missing.tolp", scratch.dir() / "dangling.tolp");

  ASSERT_TRUE(replace(scratch.path("chain.tolp"), newBytes));
  EXPECT_TRUE(fs::is_symlink(scratch.path("chain.tolp")));
  EXPECT_TRUE(fs::is_symlink(scratch.path("relative.tolp")));
  EXPECT_EQ(readBytes(real), newBytes);
  EXPECT_EQ(modeOf(real) & 07777, 0640u);

  // A link to a file not made yet makes that file.
  ASSERT_TRUE(replace(scratch.path("dangling.tolp"), oldBytes));
  EXPECT_TRUE(fs::is_symlink(scratch.path("dangling.tolp")));
  EXPECT_EQ(readBytes(scratch.path("real/missing.tolp")), oldBytes);
  // No temporary is left beside the links either. The two real files do not appear, being inside
  // the subfolder.
  EXPECT_EQ(scratch.listing(),
            (std::vector<std::string>{"chain.tolp", "dangling.tolp", "real", "relative.tolp"}));

  // A loop of links is refused.
  fs::create_symlink("loop-b", scratch.dir() / "loop-a");
  fs::create_symlink("loop-a", scratch.dir() / "loop-b");
  // Neither name ever leads to a file, so following the links has to end in a failure and not go
  // on for ever.
  EXPECT_FALSE(replace(scratch.path("loop-a"), newBytes));
}

#else

TEST_F(FileReplace, ReadOnlyAttributeIsRespected) {
  const std::string target = scratch.path("scene.tolp");
  const std::wstring wide = fs::path(target).wstring();
  writeBytes(target, oldBytes);
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(replace(target, newBytes));
  EXPECT_EQ(readBytes(target), oldBytes);
  EXPECT_EQ(scratch.listing(), std::vector<std::string>{"scene.tolp"});
  // Clearing the attribute and saving to the same path again shows that the attribute alone caused
  // the refusal.
  ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(replace(target, newBytes));
  EXPECT_EQ(readBytes(target), newBytes);
}

TEST_F(FileReplace, ThingsThatAreNoRegularFileAreRefusedUntouched) {
  const std::string folder = scratch.path("folder.tolp");
  fs::create_directory(folder);
  EXPECT_FALSE(replace(folder, newBytes));
  // NUL is a device name on Windows, not a file in the current folder.
  EXPECT_FALSE(replace("NUL", newBytes));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(scratch.listing(), std::vector<std::string>{"folder.tolp"});
}

#endif

TEST_F(FileReplace, CheckTellsBeforehandWhatASaveWouldMeet) {
  writeBytes(scratch.path("scene.tolp"), oldBytes);
  fs::create_directory(scratch.dir() / "folder.tolp");
  struct Case {
    std::string path;
    ReplaceCheck expected;
  };
  // A missing file is no obstacle as long as its folder exists. The last two rows have no usable
  // folder: in one the path to it is missing, in the other a regular file stands where the folder
  // should be.
  std::vector<Case> cases = {
      {scratch.path("scene.tolp"), ReplaceCheck::Possible},
      {scratch.path("new.tolp"), ReplaceCheck::Possible},
      {scratch.path("folder.tolp"), ReplaceCheck::NotReplaceable},
      {scratch.path("no/such/folder/new.tolp"), ReplaceCheck::FolderRefuses},
      {scratch.path("scene.tolp/new.tolp"), ReplaceCheck::FolderRefuses},
  };
#ifdef _WIN32
  cases.push_back({"NUL", ReplaceCheck::NotReplaceable});
#else
  cases.push_back({"/dev/full", ReplaceCheck::NotReplaceable});
  writeBytes(scratch.path("read-only.tolp"), oldBytes);
  ASSERT_EQ(chmod(scratch.path("read-only.tolp").c_str(), 0444), 0);
  cases.push_back({scratch.path("read-only.tolp"), ReplaceCheck::NotReplaceable});
#endif
  // Taken once the setup is complete, so that a probe file left by a check would show as a
  // difference. The checks all run before the first real save, which would change the contents and
  // the listing they are compared with.
  const std::vector<std::string> before = scratch.listing();
  for (const Case& c : cases) {
    EXPECT_EQ(checkReplaceable(c.path.c_str()), c.expected) << c.path;
    // Whatever the answer, what is there stays as it was.
    EXPECT_EQ(readBytes(scratch.path("scene.tolp")), oldBytes) << c.path;
    EXPECT_EQ(scratch.listing(), before) << c.path;
  }
  // The answer holds: a save goes ahead where the check said it may.
  for (const Case& c : cases)
    EXPECT_EQ(replace(c.path, newBytes), c.expected == ReplaceCheck::Possible) << c.path;
}

// 255 is the usual limit for one file name, so a temporary named by adding an ending to the
// target's name could not be created. The first save makes the file and the second replaces it, so
// both paths are covered.
TEST_F(FileReplace, TemporaryFitsBesideTheLongestName) {
  const std::string name(255, 'n');
  ASSERT_TRUE(replace(scratch.path(name), oldBytes));
  ASSERT_TRUE(replace(scratch.path(name), newBytes));
  EXPECT_EQ(readBytes(scratch.path(name)), newBytes);
  EXPECT_EQ(scratch.listing(), std::vector<std::string>{name});
}

TEST_F(FileReplace, SavesAtOnceEachLeaveAWholeFile) {
  const std::string target = scratch.path("scene.tolp");
  constexpr int kSaves = 40;
  // If the shorter contents were written over the longer ones in place, 32 KiB of the letter a
  // would remain at the end. Differing sizes and letters make such a mixture visible.
  const Bytes contents[2] = {Bytes(96 * 1024, 'a'), Bytes(64 * 1024, 'b')};
  int succeeded[2] = {0, 0};
  // Each thread counts in its own element and the counts are read only after both joins, so they
  // need no lock.
  auto saveRepeatedly = [&](int which) {
    for (int i = 0; i < kSaves; ++i) succeeded[which] += replace(target, contents[which]) ? 1 : 0;
  };
  std::thread first(saveRepeatedly, 0), second(saveRepeatedly, 1);
  first.join();
  second.join();
  // Losing a race is no excuse for failing: all 40 saves of each thread must report success.
  EXPECT_EQ(succeeded[0], kSaves);
  EXPECT_EQ(succeeded[1], kSaves);
  const Bytes last = readBytes(target);
  // Which thread saves last is open, so either contents will do, but only whole.
  EXPECT_TRUE(last == contents[0] || last == contents[1]) << last.size() << " bytes";
  EXPECT_EQ(scratch.listing(), std::vector<std::string>{"scene.tolp"});
}

}  // namespace
