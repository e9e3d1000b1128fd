#include <gtest/gtest.h>

#include "EngineSceneCanvas.h"
#include "NewScene.h"

namespace {

struct GridCase {
  int width;
  int height;
  std::optional<SceneGrid> grid;
};

class NewSceneGrid : public testing::TestWithParam<GridCase> {};

TEST_P(NewSceneGrid, AcceptsWhatAFileAndAGrainEntryHold) {
  const GridCase c = GetParam();
  EXPECT_EQ(newSceneGrid(c.width, c.height), c.grid) << c.width << " x " << c.height;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NewSceneGrid,
    testing::Values(GridCase{240, 260, SceneGrid{240, 260}}, GridCase{35, 32, SceneGrid{32, 32}},
                    GridCase{31, 100, std::nullopt}, GridCase{100, 31, std::nullopt},
                    GridCase{32767, 512, SceneGrid{32764, 512}}, GridCase{32768, 40, std::nullopt},
                    GridCase{4096, 4096, SceneGrid{4096, 4096}},  // 2^24 cells exactly
                    GridCase{4096, 4097, std::nullopt}, GridCase{-40, 40, std::nullopt}));

TEST(NewScene, ParsesWholeNumbersOnly) {
  EXPECT_EQ(parseCellCount(" 240 "), 240);
  EXPECT_EQ(parseCellCount("0"), 0);
  for (const char* bad : {"", "  ", "12a", "-5", "1.5", "99999999999"})
    EXPECT_EQ(parseCellCount(bad), std::nullopt) << bad;
}

TEST(NewScene, EmptySceneIsWalledAndStill) {
  EngineSceneCanvas canvas;
  canvas.setHoleCycle(true);
  buildNewScene(canvas, {35, 33, false});
  ASSERT_EQ(canvas.sceneWidth(), 32);
  ASSERT_EQ(canvas.sceneHeight(), 33);
  EXPECT_EQ(canvas.grainCount(), 0);
  EXPECT_FALSE(canvas.holeCycle());
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool edge = x == 0 || y == 0 || x == 31 || y == 32;
      ASSERT_EQ(canvas.cell(x, y), edge ? 1 : 0) << x << "," << y;
    }
}

TEST(NewScene, DefaultSceneHasGrainsAndTheHoleCycle) {
  EngineSceneCanvas canvas;
  buildNewScene(canvas, {240, 260, true});
  EXPECT_EQ(canvas.sceneWidth(), 240);
  EXPECT_GT(canvas.grainCount(), 1000);
  EXPECT_TRUE(canvas.holeCycle());
}

TEST(NewScene, BothKindsStepAtTheSaversDefaultSpeed) {
  for (const bool defaultScene : {false, true}) {
    EngineSceneCanvas canvas;
    canvas.setSpeed(0);
    buildNewScene(canvas, {64, 64, defaultScene});
    EXPECT_EQ(canvas.speed(), 20u) << (defaultScene ? "default scene" : "empty scene");
    canvas.setSpeed(200);
    buildNewScene(canvas, {64, 64, defaultScene});
    EXPECT_EQ(canvas.speed(), 20u) << "a new scene after a slow one";
  }
}

TEST(NewScene, ClearLeavesOnlyTheBorder) {
  EngineSceneCanvas canvas;
  buildNewScene(canvas, {64, 64, true});
  clearToEmptyScene(canvas);
  EXPECT_EQ(canvas.grainCount(), 0);
  EXPECT_EQ(canvas.cell(10, 10), 0);
  EXPECT_EQ(canvas.cell(0, 10), 1);
  EXPECT_EQ(canvas.cell(10, 63), 1);
}

}  // namespace
