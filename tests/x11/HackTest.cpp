// tolpsaver run as the saver daemon runs it, on a virtual X server: what it
// draws is read back from the window and held against the engine's grid.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "SceneFiles.h"
#include "WholeFiles.h"
#include "XTestSupport.h"

namespace fs = std::filesystem;

namespace {

class Hack : public ::testing::Test {
protected:
  static void SetUpTestSuite() { server = std::make_unique<VirtualDisplay>(640, 480); }
  static void TearDownTestSuite() { server.reset(); }

  void SetUp() override {
    // A parameterised test's name holds a "/": flatten it, so the whole folder goes afterwards.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir = fs::temp_directory_path() / ("tolp-hack-test-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string at(const std::string& name) const { return (dir / name).string(); }
  Display* x() const { return server->connection(); }

  std::unique_ptr<ChildProcess> start(const std::vector<std::string>& arguments,
                                      std::vector<std::string> environment = {}) {
    environment.push_back("DISPLAY=" + server->name());
    return std::make_unique<ChildProcess>(TOLPSAVER_BINARY, arguments, environment, at("stderr.txt"));
  }

  // The default scene as the hack makes it: built, shuffled once, stepped.
  static std::unique_ptr<StandaloneScene> steppedScene(int width, int height, int steps) {
    TolpAdmin::randA = 257;  // the generator's state when a program starts
    TolpAdmin::randB = 1023;
    auto scene = defaultScene(width, height);
    if (steps > 0) scene->admin.shuffleGrains();
    for (int i = 0; i < steps; ++i) scene->admin.step();
    return scene;
  }

  static std::unique_ptr<VirtualDisplay> server;
  fs::path dir;
};

std::unique_ptr<VirtualDisplay> Hack::server;

}  // namespace

// Both ways of putting the picture: shared memory, and plain XPutImage.
class HackPicture : public Hack, public ::testing::WithParamInterface<bool> {};

TEST_P(HackPicture, WindowShowsTheEnginesGridAfterAKnownNumberOfSteps) {
  const Window window = makeWindow(x(), 300, 240);
  std::vector<std::string> environment;
  if (!GetParam()) environment.push_back("TOLP_NO_SHM=1");
  auto hack = start({"-window-id", std::to_string(window), "-size", "120x100", "-zoom", "2", "-speed", "0",
                     "-no-wander", "-steps", "30"},
                    environment);
  const auto scene = steppedScene(120, 100, 30);
  // The 240 x 200 picture sits in the middle of the 300 x 240 window.
  EXPECT_TRUE(waitForPixels(x(), window, 300, 240, expectedPixels(scene->admin, 2, 30, 20, 300, 240)))
      << readText(at("stderr.txt"));
  // 29 steps would show another picture: the check sees single steps.
  EXPECT_NE(readPixels(x(), window, 300, 240),
            expectedPixels(steppedScene(120, 100, 29)->admin, 2, 30, 20, 300, 240));
  hack->signal(SIGTERM);
  EXPECT_EQ(hack->waitForExit(5000), 0);
  XDestroyWindow(x(), window);
}

INSTANTIATE_TEST_SUITE_P(SharedMemoryAndPlain, HackPicture, ::testing::Values(true, false));

TEST_F(Hack, FollowsTheWindowsSize) {
  const Window window = makeWindow(x(), 400, 300);
  auto hack = start({"-window-id", std::to_string(window), "-zoom", "1", "-no-wander", "-steps", "0"});
  // The default 240 x 260 scene fits and is centred.
  EXPECT_TRUE(waitForPixels(x(), window, 400, 300,
                            expectedPixels(steppedScene(240, 260, 0)->admin, 1, 80, 20, 400, 300)));
  // Smaller than the scene: the scene is made again at the window's size.
  XResizeWindow(x(), window, 200, 150);
  XSync(x(), False);
  EXPECT_TRUE(waitForPixels(x(), window, 200, 150,
                            expectedPixels(steppedScene(200, 150, 0)->admin, 1, 0, 0, 200, 150)));
  // Larger again: back to the size asked for.
  XResizeWindow(x(), window, 400, 300);
  XSync(x(), False);
  EXPECT_TRUE(waitForPixels(x(), window, 400, 300,
                            expectedPixels(steppedScene(240, 260, 0)->admin, 1, 80, 20, 400, 300)));
  hack->signal(SIGTERM);
  EXPECT_EQ(hack->waitForExit(5000), 0);
  XDestroyWindow(x(), window);
}

TEST_F(Hack, DamagedFileInTheListShowsTheDefaultSceneInTheDaemonsWindow) {
  writeScene(*defaultScene(64, 64), at("scene.tolp"));
  std::string bytes = readText(at("scene.tolp"));
  bytes.resize(bytes.size() / 2);  // cut short
  std::ofstream(at("damaged.tolp"), std::ios::binary) << bytes;

  const Window window = makeWindow(x(), 300, 300);
  auto hack = start(
      {"-file", at("damaged.tolp"), "-save", "-zoom", "1", "-size", "100x100", "-no-wander", "-steps", "0"},
      {"XSCREENSAVER_WINDOW=" + std::to_string(window)});
  EXPECT_TRUE(waitForPixels(x(), window, 300, 300,
                            expectedPixels(steppedScene(100, 100, 0)->admin, 1, 100, 100, 300, 300)));
  hack->signal(SIGTERM);
  EXPECT_EQ(hack->waitForExit(5000), 0);
  EXPECT_EQ(readText(at("damaged.tolp")), bytes);  // a file that did not load is never written
  EXPECT_NE(readText(at("stderr.txt")).find("damaged.tolp"), std::string::npos);
  XDestroyWindow(x(), window);
}

TEST_F(Hack, SigtermWithSaveWritesTheRunningSceneWhole) {
  writeScene(*defaultScene(96, 96), at("scene.tolp"));  // speed 0: steps as fast as it can
  const std::string before = readText(at("scene.tolp"));
  const Window window = makeWindow(x(), 200, 200);
  for (bool twice : {false, true}) {
    auto hack =
        start({"-window-id", std::to_string(window), "-file", at("scene.tolp"), "-save", "-no-wander"});
    sleepMilliseconds(500);
    hack->signal(SIGTERM);
    if (twice) hack->signal(SIGTERM);  // a second signal does not cut the save short
    EXPECT_EQ(hack->waitForExit(5000), 0) << readText(at("stderr.txt"));
    auto saved = readScene(at("scene.tolp"));
    EXPECT_EQ(saved->admin.width, 96);
    EXPECT_NE(readText(at("scene.tolp")), before);  // the grains moved, and that was saved
  }
  XDestroyWindow(x(), window);
}

// The endings besides SIGTERM.
class HackEnding : public Hack, public ::testing::WithParamInterface<SessionEnding> {};

TEST_P(HackEnding, SavesTheRunningSceneWithSave) {
  const SessionEnding& ending = GetParam();
  writeScene(*defaultScene(96, 96), at("scene.tolp"));  // speed 0: steps as fast as it can
  const std::string before = readText(at("scene.tolp"));
  VirtualDisplay own(320, 240);  // a server this test may end
  const Window window = makeWindow(own.connection(), 200, 200);
  ChildProcess hack(TOLPSAVER_BINARY,
                    {"-window-id", std::to_string(window), "-file", at("scene.tolp"), "-save", "-no-wander"},
                    {"DISPLAY=" + own.name()}, at("stderr.txt"));
  ASSERT_TRUE(waitUntilDrawn(own.connection(), window, 200, 200));  // so it has stepped
  endSession(ending, hack, own);
  EXPECT_EQ(hack.waitForExit(5000), ending.status) << readText(at("stderr.txt"));
  EXPECT_NE(readText(at("scene.tolp")), before);  // the grains moved, and that was saved
  EXPECT_EQ(readScene(at("scene.tolp"))->admin.width, 96);
}

INSTANTIATE_TEST_SUITE_P(Endings, HackEnding,
                         ::testing::Values(SessionEnding{"SIGINT", SIGINT, 0},
                                           SessionEnding{"SIGHUP", SIGHUP, 0},
                                           SessionEnding{"the X server killed", 0, 1}));

// A reader of standard error that goes away ends nothing: the hack runs on
// and still saves when it is ended.
TEST_F(Hack, AClosedPipeOnStandardErrorEndsNothing) {
  writeScene(*defaultScene(96, 96), at("scene.tolp"));
  const std::string before = readText(at("scene.tolp"));
  int errors[2];
  ASSERT_EQ(pipe2(errors, O_CLOEXEC), 0);
  const Window window = makeWindow(x(), 200, 200);
  ChildProcess hack(
      TOLPSAVER_BINARY,
      {"-window-id", std::to_string(window), "-file", at("scene.tolp"), "-save", "-no-wander", "-fps"},
      {"DISPLAY=" + server->name()}, errors[1]);
  close(errors[1]);
  // The first report arrives; then no one reads, and the reports of the
  // next seconds go to a closed pipe.
  char first = 0;
  ASSERT_EQ(read(errors[0], &first, 1), 1);
  close(errors[0]);
  sleepMilliseconds(2500);
  EXPECT_TRUE(hack.running());
  hack.signal(SIGTERM);
  EXPECT_EQ(hack.waitForExit(5000), 0);
  EXPECT_NE(readText(at("scene.tolp")), before);
  XDestroyWindow(x(), window);
}

// A FIFO in the list is never opened to wait for a writer: the default scene
// shows, and a signal ends the hack as ever.
TEST_F(Hack, AFifoAsSceneFileIsPassedOverAndASignalStillEndsIt) {
  ASSERT_EQ(mkfifo(at("pipe.tolp").c_str(), 0644), 0);
  const Window window = makeWindow(x(), 300, 300);
  auto hack = start({"-window-id", std::to_string(window), "-file", at("pipe.tolp"), "-save", "-zoom", "1",
                     "-size", "100x100", "-no-wander", "-steps", "0"});
  EXPECT_TRUE(waitForPixels(x(), window, 300, 300,
                            expectedPixels(steppedScene(100, 100, 0)->admin, 1, 100, 100, 300, 300)));
  hack->signal(SIGTERM);
  EXPECT_EQ(hack->waitForExit(5000), 0);
  EXPECT_NE(readText(at("stderr.txt")).find("pipe.tolp: not a regular file"), std::string::npos)
      << readText(at("stderr.txt"));
  EXPECT_TRUE(fs::is_fifo(at("pipe.tolp")));
  XDestroyWindow(x(), window);
}

TEST_F(Hack, AKilledSaveLeavesAWholeFile) {
  // Large enough that the save takes a while; killed at moments in and around it.
  writeScene(*defaultScene(2048, 2048), at("big.tolp"));
  const Window window = makeWindow(x(), 200, 200);
  for (int delay : {0, 2, 5, 10, 20, 40}) {
    XClearWindow(x(), window);
    XSync(x(), False);
    auto hack = start({"-window-id", std::to_string(window), "-file", at("big.tolp"), "-save", "-no-wander"});
    ASSERT_TRUE(waitUntilDrawn(x(), window, 200, 200));
    hack->signal(SIGTERM);
    sleepMilliseconds(delay);
    hack->signal(SIGKILL);
    hack->waitForExit(5000);
    auto saved = readScene(at("big.tolp"));  // throws when not whole
    EXPECT_EQ(saved->admin.width, 2048) << delay;
  }
  XDestroyWindow(x(), window);
}

TEST_F(Hack, AWindowDestroyedUnderItEndsItAfterTheSave) {
  // A scene whose steps take a while, so that the window mostly goes while
  // the hack is drawing and its requests fail.
  writeScene(*defaultScene(512, 512), at("scene.tolp"));
  for (int round = 0; round < 3; ++round) {
    const std::string before = readText(at("scene.tolp"));
    const Window window = makeWindow(x(), 200, 200);
    auto hack =
        start({"-window-id", std::to_string(window), "-file", at("scene.tolp"), "-save", "-no-wander"});
    ASSERT_TRUE(waitUntilDrawn(x(), window, 200, 200));
    XDestroyWindow(x(), window);
    XSync(x(), False);
    EXPECT_EQ(hack->waitForExit(5000), 0) << readText(at("stderr.txt"));
    EXPECT_NE(readText(at("scene.tolp")), before);
    EXPECT_EQ(readScene(at("scene.tolp"))->admin.width, 512);
  }
}

TEST_F(Hack, EndsAtOnceOnASignalWhileWaitingForALongStepAndReportsItsFrameRate) {
  const Window window = makeWindow(x(), 200, 200);
  auto hack = start({"-window-id", std::to_string(window), "-speed", "30000", "-no-wander", "-fps"});
  sleepMilliseconds(1500);
  hack->signal(SIGINT);
  EXPECT_EQ(hack->waitForExit(2000), 0);  // not 30 s later
  // The first step closes a counting window of its own: one frame a second.
  EXPECT_NE(readText(at("stderr.txt")).find("tolpsaver: 1 frames per second"), std::string::npos);
  XDestroyWindow(x(), window);
}
