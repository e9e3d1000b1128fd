// The default scene animated on screen, from the idle event and from the
// move thread: pictures taken from the screen some steps apart differ, and
// each shows the grid as it stands.
#include <gtest/gtest.h>

#include <vector>

#include "CanvasTestSupport.h"
#include "Forms.h"

namespace {

class CanvasAnimation : public CanvasOnForm {
protected:
  CanvasAnimation() { paint(); }

  // The picture the grid makes in the canvas's colours.
  std::vector<COLORREF> gridPicture() {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < canvas->getInnerHeight(); ++y)
      for (int x = 0; x < canvas->getInnerWidth(); ++x)
        pixels.push_back(rgbOf(canvas->getPaletteColor(in.cell(x, y))));
    return pixels;
  }

  // Steps from the idle event until the engine has stepped `steps` times.
  void runIdle(int steps) {
    const int32_t target = in.admin().holeTimer + steps;
    Application->OnIdle = [this](TObject*, bool& Done) {
      canvas->move1step();
      Done = false;
    };
    while (in.admin().holeTimer < target) Application->HandleMessage();
    Application->OnIdle = nullptr;
  }

  // Lets the move thread step `steps` times and stops it.
  void runThread(int steps) {
    const int32_t target = in.admin().holeTimer + steps;
    canvas->setAutoMove(true);
    HANDLE thread = duplicateHandle(in.moveThread()->Handle());
    while (in.admin().holeTimer < target) Application->HandleMessage();
    canvas->setAutoMove(false);
    ASSERT_TRUE(pumpUntilEnded(thread));
    CloseHandle(thread);
  }

  void expectTheSceneRuns(bool fromThread) {
    auto run = [&](int steps) { fromThread ? runThread(steps) : runIdle(steps); };
    const std::vector<COLORREF> first = shownPixels();
    ASSERT_EQ(first, gridPicture()) << "the first paint shows the default scene";
    // The hourglass: grey border, and the barrier row a tenth of the way down.
    EXPECT_EQ(first[0], RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(first[240 * (260 * 24 / 192) + 120], RGB(0x80, 0x80, 0x80));
    run(5);
    const std::vector<COLORREF> second = shownPixels();
    EXPECT_EQ(second, gridPicture());
    run(20);
    const std::vector<COLORREF> third = shownPixels();
    EXPECT_EQ(third, gridPicture());
    EXPECT_NE(second, third) << "grains moved";
  }
};

TEST_F(CanvasAnimation, TheIdleEventAnimatesTheDefaultScene) {
  expectTheSceneRuns(false);
}

TEST_F(CanvasAnimation, TheMoveThreadAnimatesTheDefaultScene) {
  expectTheSceneRuns(true);
}

}  // namespace
