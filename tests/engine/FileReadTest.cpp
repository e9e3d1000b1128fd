// Reading whole files: regular files only, and never a wait for a pipe's
// writer or a device, which would leave a saver that cannot be stopped.
#include <gtest/gtest.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>

#include "ScratchFolder.h"
#include "TolpFileIO.h"
#include "WholeFiles.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Runs the read on a thread of its own. A read still waiting after a few
// seconds is a failure; `release` then ends the wait, so the test ends too.
bool readsAtOnce(const std::string& path, bool& read, const std::function<void()>& release) {
  auto reading = std::async(std::launch::async, [path] {
    Bytes bytes;
    return readFileBytes(path.c_str(), 1 << 20, bytes);
  });
  if (reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
    read = reading.get();
    return true;
  }
  release();
  reading.wait();
  return false;
}

TEST(FileRead, RegularFileAndALinkToItAreRead) {
  ScratchFolder scratch;
  const Bytes contents = {'T', 'O', 'L', 'P', '4', 0, 255};
  writeBytes(scratch.path("scene.tolp"), contents);
  Bytes bytes;
  ASSERT_TRUE(readFileBytes(scratch.path("scene.tolp").c_str(), 100, bytes));
  EXPECT_EQ(bytes, contents);
  ASSERT_TRUE(readFileBytes(scratch.path("scene.tolp").c_str(), 3, bytes));
  EXPECT_EQ(bytes, Bytes(contents.begin(), contents.begin() + 3));
#ifndef _WIN32
  fs::create_symlink("scene.tolp", scratch.dir() / "link.tolp");
  ASSERT_TRUE(readFileBytes(scratch.path("link.tolp").c_str(), 100, bytes));
  EXPECT_EQ(bytes, contents);
#endif
}

#ifndef _WIN32

TEST(FileRead, FifosAndDevicesAreRefusedWithoutWaiting) {
  ScratchFolder scratch;
  const std::string fifo = scratch.path("pipe.tolp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  fs::create_symlink(fifo, scratch.dir() / "link-to-pipe.tolp");
  // A writer that holds the pipe open and never writes.
  const std::string quiet = scratch.path("quiet.tolp");
  ASSERT_EQ(mkfifo(quiet.c_str(), 0644), 0);
  int keepOpen = open(quiet.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(keepOpen, 0);

  for (const std::string& path : {fifo, scratch.path("link-to-pipe.tolp"), quiet, std::string("/dev/null"),
                                  std::string("/dev/zero"), scratch.dir().string()}) {
    bool read = true;
    // A waiting open ends once a writer comes, a waiting read once the last
    // writer goes.
    const auto release = [&] {
      close(open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
      if (keepOpen >= 0) close(keepOpen);
      keepOpen = -1;
    };
    EXPECT_TRUE(readsAtOnce(path, read, release)) << path << " kept the read waiting";
    EXPECT_FALSE(read) << path;
  }
  if (keepOpen >= 0) close(keepOpen);
}

#else

TEST(FileRead, PipesAndDevicesAreRefusedWithoutWaiting) {
  ScratchFolder scratch;
  // A pipe whose server answers a connection and never writes.
  const std::wstring name = L"\\\\.\\pipe\\tolp-read-test-" + std::to_wstring(GetCurrentProcessId());
  const HANDLE server = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                         4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  const std::string pipe = fs::path(name).string();
  for (const std::string& path : {pipe, std::string("NUL"), scratch.dir().string()}) {
    bool read = true;
    EXPECT_TRUE(readsAtOnce(path, read, [&] { DisconnectNamedPipe(server); }))
        << path << " kept the read waiting";
    EXPECT_FALSE(read) << path;
  }
  CloseHandle(server);
}

#endif

// A stream is read in chunks up to its end or the limit, whichever comes
// first: across chunk boundaries, with nothing lost or doubled.
TEST(FileRead, AStreamUpToItsEndOrTheLimit) {
  const size_t kLength = 200000;  // three chunks and a part
  Bytes contents(kLength);
  for (size_t i = 0; i < kLength; ++i) contents[i] = static_cast<uint8_t>(i * 7 + i / 251);
  const struct {
    size_t limit;
    size_t read;
  } cases[] = {{SIZE_MAX, kLength}, {kLength, kLength}, {65536, 65536}, {131073, 131073}, {0, 0}};
  ScratchFolder scratch;
  writeBytes(scratch.path("long.bin"), contents);
  for (const auto& c : cases) {
    std::FILE* stream = std::fopen(scratch.path("long.bin").c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    Bytes bytes{1, 2, 3};
    EXPECT_TRUE(readStreamBytes(stream, c.limit, bytes)) << c.limit;
    EXPECT_EQ(bytes, Bytes(contents.begin(), contents.begin() + static_cast<ptrdiff_t>(c.read))) << c.limit;
    std::fclose(stream);
  }
}

}  // namespace
