// `tolp play` driven as a person would, with xdotool on a virtual X server:
// pause, draw and erase, single steps, and the save as the window closes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "SceneFiles.h"
#include "WholeFiles.h"
#include "XTestSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr int kZoom = 4;
constexpr int kSide = 64 * kZoom;  // the window: a 64 x 64 scene at 4 pixels a cell

class Play : public ::testing::Test {
protected:
  void SetUp() override {
    out = fs::temp_directory_path() / ("tolp-play-test-" + std::to_string(getpid()) + ".tolp");
    fs::remove(out);
  }
  void TearDown() override { fs::remove(out); }

  // Runs xdotool on the test's server; true when it succeeded.
  bool xdotool(const std::string& arguments) const {
    return std::system(("DISPLAY=" + server.name() + " xdotool " + arguments + " >/dev/null 2>&1").c_str()) ==
           0;
  }

  // The play window, found by its title.
  Window findWindow() const {
    const std::string listing = fs::temp_directory_path() / ("tolp-play-window-" + std::to_string(getpid()));
    for (int tries = 0; tries < 200; ++tries) {
      const std::string search =
          "DISPLAY=" + server.name() + " xdotool search --name 'tolp play' > " + listing;
      if (std::system(search.c_str()) == 0 && fs::file_size(listing) > 0) break;
      sleepMilliseconds(50);
    }
    FILE* f = std::fopen(listing.c_str(), "r");
    unsigned long id = 0;
    if (f != nullptr) {
      if (std::fscanf(f, "%lu", &id) != 1) id = 0;
      std::fclose(f);
    }
    fs::remove(listing);
    return static_cast<Window>(id);
  }

  std::vector<uint32_t> pixels(Window window) const {
    return readPixels(server.connection(), window, kSide, kSide);
  }

  // Window pixel of the middle of a cell.
  static std::string at(int column, int row) {
    return std::to_string(column * kZoom + kZoom / 2) + " " + std::to_string(row * kZoom + kZoom / 2);
  }

  VirtualDisplay server{640, 480};
  fs::path out;
};

}  // namespace

TEST_F(Play, PausesDrawsErasesStepsAndSavesAsItCloses) {
  ChildProcess tolp(TOLP_BINARY,
                    {"play", "--size", "64x64", "--zoom", std::to_string(kZoom), "-o", out.string()},
                    {"DISPLAY=" + server.name()});
  const Window window = findWindow();
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(xdotool("windowfocus --sync " + std::to_string(window)));

  // Running: the grains on the barrier move.
  const std::vector<uint32_t> first = pixels(window);
  bool moving = false;
  for (int i = 0; i < 100 && !moving; ++i, sleepMilliseconds(20)) moving = pixels(window) != first;
  EXPECT_TRUE(moving);

  ASSERT_TRUE(xdotool("key space"));
  sleepMilliseconds(200);
  const std::vector<uint32_t> paused = pixels(window);
  sleepMilliseconds(300);
  EXPECT_EQ(pixels(window), paused);

  // A wall with the left button along row 42 (empty in this scene), and a
  // hole with the right button in the right-hand border at row 30.
  ASSERT_TRUE(xdotool("mousemove " + at(3, 42) + " mousedown 1 mousemove " + at(9, 42) + " mousemove " +
                      at(15, 42) + " mouseup 1"));
  ASSERT_TRUE(xdotool("mousemove " + at(63, 30) + " click 3"));
  sleepMilliseconds(200);
  const std::vector<uint32_t> drawn = pixels(window);
  EXPECT_NE(drawn, paused);

  // "." takes one step while paused.
  ASSERT_TRUE(xdotool("key period"));
  bool stepped = false;
  for (int i = 0; i < 100 && !stepped; ++i, sleepMilliseconds(20)) stepped = pixels(window) != drawn;
  EXPECT_TRUE(stepped);
  const std::vector<uint32_t> afterStep = pixels(window);
  sleepMilliseconds(300);
  EXPECT_EQ(pixels(window), afterStep);  // and only one

  ASSERT_TRUE(xdotool("key q"));
  EXPECT_EQ(tolp.waitForExit(5000), 0);
  const auto saved = readScene(out.string());
  const TolpAdmin& a = saved->admin;
  for (int column = 3; column <= 15; ++column) EXPECT_EQ(a.cells[42 * 64 + column] & 0x0F, 1) << column;
  EXPECT_EQ(a.cells[30 * 64 + 63] & 0x0F, 0);
  EXPECT_EQ(a.cells[20 * 64 + 63] & 0x0F, 1);  // the border away from the hole
}

class PlayEnding : public Play, public ::testing::WithParamInterface<SessionEnding> {};

TEST_P(PlayEnding, SavesTheScene) {
  const SessionEnding& ending = GetParam();
  ChildProcess tolp(TOLP_BINARY,
                    {"play", "--size", "64x64", "--zoom", std::to_string(kZoom), "-o", out.string()},
                    {"DISPLAY=" + server.name()});
  const Window window = findWindow();
  ASSERT_NE(window, 0u);
  // Drawn once the frames run, and with them what saves when the server dies.
  ASSERT_TRUE(waitUntilDrawn(server.connection(), window, kSide, kSide));
  endSession(ending, tolp, server);
  EXPECT_EQ(tolp.waitForExit(5000), ending.status);
  ASSERT_TRUE(fs::exists(out));
  EXPECT_EQ(readScene(out.string())->admin.width, 64);
}

INSTANTIATE_TEST_SUITE_P(Endings, PlayEnding,
                         ::testing::Values(SessionEnding{"SIGTERM", SIGTERM, 0},
                                           SessionEnding{"SIGHUP", SIGHUP, 0},
                                           SessionEnding{"the X server killed", 0, 1}));

// What the output cannot take is said before any window opens: without a
// display, the output is what the command complains of.
TEST_F(Play, AnOutputItCannotSaveToIsRefusedBeforeTheWindowOpens) {
  const fs::path dir = out.parent_path() / ("tolp-play-outputs-" + std::to_string(getpid()));
  fs::create_directories(dir / "folder.tolp");
  struct Case {
    std::string arguments, message;
  };
  const std::vector<Case> cases = {
      {"--size 40000x100 -o " + (dir / "wide.tolp").string(), "wide.tolp: a scene file holds at most 32767"},
      {"-o " + (dir / "missing/dir/x.tolp").string(), "x.tolp: cannot write file: its folder is missing"},
      {"-o " + (dir / "folder.tolp").string(), "folder.tolp: cannot write file: a folder, a device"},
      {"-o /dev/full", "/dev/full: cannot write file: a folder, a device"},
  };
  const std::string error = (dir / "stderr.txt").string();
  for (const Case& c : cases) {
    const int status = std::system(
        ("env -u DISPLAY " + std::string(TOLP_BINARY) + " play " + c.arguments + " 2>" + error).c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.arguments;
    const std::string text = readText(error);
    EXPECT_NE(text.find(c.message), std::string::npos) << c.arguments << "\n" << text;
  }
  EXPECT_FALSE(fs::exists(dir / "wide.tolp"));
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_TRUE(fs::is_empty(dir / "folder.tolp"));
  fs::remove_all(dir);
}

TEST_F(Play, WithoutADisplayItSaysSoAndWritesNothing) {
  const std::string command =
      "env -u DISPLAY " + std::string(TOLP_BINARY) + " play --size 64x64 -o " + out.string() + " 2>/dev/null";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_FALSE(fs::exists(out));
}
