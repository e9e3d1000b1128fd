// The picture in an X window, frame after frame: each frame puts only the
// cells that changed, so the window is read back and held against the grid
// after each way cells, colours or the picture's place can change, at one,
// two and three pixels a cell, and through shared memory and plain requests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

#include "PictureView.h"
#include "SceneFiles.h"
#include "XTestSupport.h"

namespace {

constexpr int kWindowWidth = 700;
constexpr int kWindowHeight = 500;

class PictureFrames : public ::testing::Test {
protected:
  static void SetUpTestSuite() { server = std::make_unique<VirtualDisplay>(800, 600); }
  static void TearDownTestSuite() { server.reset(); }

  void SetUp() override { window = makeWindow(x(), kWindowWidth, kWindowHeight); }
  void TearDown() override {
    view.reset();
    XDestroyWindow(x(), window);
    XSync(x(), False);
  }

public:
  Display* x() const { return server->connection(); }

  // The scene shown at zoom pixels a cell with its top-left corner at (left, top).
  void show(int left, int top) {
    const TolpAdmin& a = scene->admin;
    picture = PictureRect{left, top, a.width * zoom, a.height * zoom};
    view->show(a, picture);
    XSync(x(), False);
  }

  void expectWindowShowsTheScene(const std::string& after) {
    const std::vector<uint32_t> shown = readPixels(x(), window, kWindowWidth, kWindowHeight);
    const std::vector<uint32_t> wanted =
        expectedPixels(scene->admin, zoom, picture.x, picture.y, kWindowWidth, kWindowHeight);
    ASSERT_EQ(shown.size(), wanted.size());
    for (size_t i = 0; i < shown.size(); ++i)
      if (shown[i] != wanted[i]) {
        ADD_FAILURE() << "after " << after << " at zoom " << zoom << ": pixel " << i % kWindowWidth << ","
                      << i / kWindowWidth << " is " << std::hex << shown[i] << " instead of " << wanted[i];
        return;
      }
  }

  static std::unique_ptr<VirtualDisplay> server;
  Window window = 0;
  std::unique_ptr<PictureView> view;
  std::unique_ptr<StandaloneScene> scene;
  int zoom = 1;
  PictureRect picture;
};

std::unique_ptr<VirtualDisplay> PictureFrames::server;

struct FrameCase {
  const char* name;  // what changed, as a test name
  std::function<void(PictureFrames&, TolpAdmin&)> change;
};

const FrameCase kFrameCases[] = {
    {"Steps",
     [](PictureFrames&, TolpAdmin& a) {
       for (int i = 0; i < 3; ++i) a.step();
     }},
    {"PenAndGrains",
     [](PictureFrames&, TolpAdmin& a) {
       a.paintLine(3, 40, 60, 50, 1, 2, 0xF0);      // a wall, as the pen draws it
       a.paintLine(10, 60, 30, 60, 0x40, 1, 0x0F);  // a background
       for (int x = 20; x < 70; x += 5) a.addGrainAt(14, x, 2);
     }},
    {"Colours",
     [](PictureFrames&, TolpAdmin& a) {
       for (int background = 0; background < 16; ++background) a.colours[16 * background + 1] = 0x00C800;
     }},
    {"Move", [](PictureFrames& t, TolpAdmin&) { t.picture.x += 37, t.picture.y += 11; }},
    {"Expose",
     [](PictureFrames& t, TolpAdmin&) {
       // Something drew over the window; the server reports it exposed.
       GC gc = XCreateGC(t.x(), t.window, 0, nullptr);
       XSetForeground(t.x(), gc, WhitePixel(t.x(), DefaultScreen(t.x())));
       XFillRectangle(t.x(), t.window, gc, 0, 0, kWindowWidth, kWindowHeight);
       XFreeGC(t.x(), gc);
       t.view->exposed();
     }},
};

// Pixels a cell, the change, and shared memory or not.
class PictureFrameChanges : public PictureFrames,
                            public ::testing::WithParamInterface<std::tuple<int, size_t, bool>> {};

TEST_P(PictureFrameChanges, TheWindowShowsTheGridBeforeAndAfterTheChange) {
  const auto [scale, index, sharedMemory] = GetParam();
  if (!sharedMemory) setenv("TOLP_NO_SHM", "1", 1);
  view = std::make_unique<PictureView>(x(), window);
  unsetenv("TOLP_NO_SHM");
  zoom = scale;
  scene = defaultScene(100, 80);
  scene->admin.shuffleGrains();
  show(20, 30);
  ASSERT_EQ(view->usesSharedMemory(), sharedMemory);
  for (int i = 0; i < 12; ++i) scene->admin.step();  // past the barrier's first opening
  show(20, 30);
  expectWindowShowsTheScene("12 steps");
  const FrameCase& c = kFrameCases[index];
  c.change(*this, scene->admin);
  show(picture.x, picture.y);
  expectWindowShowsTheScene(c.name);
  scene->admin.step();
  show(picture.x, picture.y);
  expectWindowShowsTheScene(std::string(c.name) + " and a step");
}

INSTANTIATE_TEST_SUITE_P(ZoomsChangesAndTransfers, PictureFrameChanges,
                         ::testing::Combine(::testing::Values(1, 2, 3),
                                            ::testing::Range<size_t>(0, std::size(kFrameCases)),
                                            ::testing::Values(true, false)),
                         [](const ::testing::TestParamInfo<std::tuple<int, size_t, bool>>& info) {
                           return std::string(kFrameCases[std::get<1>(info.param)].name) + "AtZoom" +
                                  std::to_string(std::get<0>(info.param)) +
                                  (std::get<2>(info.param) ? "Shared" : "Plain");
                         });

TEST_F(PictureFrames, AFewGrainsFallingInALargeEmptySceneShowWhereTheyAre) {
  view = std::make_unique<PictureView>(x(), window);
  scene = defaultScene(640, 480);
  TolpAdmin& a = scene->admin;
  show(30, 10);
  a.resetGrains();
  a.clearCells();
  a.paintLine(0, 470, 639, 470, 1, 1, 0xF0);
  for (int column : {0, 17, 300, 301, 639}) a.addGrainAt(12, column, 1);
  show(30, 10);
  expectWindowShowsTheScene("clearing the scene");
  for (int i = 0; i < 30; ++i) {
    a.step();
    show(30, 10);
  }
  EXPECT_EQ(a.cells[300] & 15, 0) << "the grains fell";
  expectWindowShowsTheScene("30 steps");
}

TEST_F(PictureFrames, ANewCaptionUncoversWhatTheOldOneHid) {
  view = std::make_unique<PictureView>(x(), window);
  zoom = 2;
  scene = defaultScene(100, 80);
  show(0, 0);  // the caption reaches past the picture's left edge into the black
  view->showCaption("88888888888888888888888888888 fps");
  show(0, 0);
  view->showCaption("");
  XSync(x(), False);
  expectWindowShowsTheScene("a shorter caption");
}

}  // namespace
