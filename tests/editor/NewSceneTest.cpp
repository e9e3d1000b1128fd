/*
 * Checks the way from a typed scene size to a built scene. Text is parsed to whole numbers, the
 * pair becomes a grid or is refused, and the scene is then built either empty within walls or with
 * the default grains. A refusal carries the field to correct and a message in the editor's
 * language. The scene tests build on an engine canvas and read the result back from it.
 */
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

// The width is cut down to a multiple of four while the height is kept: 35 becomes 32, and 32767
// becomes 32764. A side below 32 or above 32767 is refused, and 4096 x 4097 is 16781312 cells,
// over the limit of 16777216.
INSTANTIATE_TEST_SUITE_P(
    Sizes, NewSceneGrid,
    testing::Values(GridCase{240, 260, SceneGrid{240, 260}}, GridCase{35, 32, SceneGrid{32, 32}},
                    GridCase{31, 100, std::nullopt}, GridCase{100, 31, std::nullopt},
                    GridCase{32767, 512, SceneGrid{32764, 512}}, GridCase{32768, 40, std::nullopt},
                    GridCase{4096, 4096, SceneGrid{4096, 4096}},  // 2^24 cells exactly
                    GridCase{4096, 4097, std::nullopt}, GridCase{-40, 40, std::nullopt}));

// Spaces around the digits are dropped, and zero parses because the range is judged later. A
// number too long for an int is refused, not wrapped.
TEST(NewScene, ParsesWholeNumbersOnly) {
  EXPECT_EQ(parseCellCount(" 240 "), 240);
  EXPECT_EQ(parseCellCount("0"), 0);
  for (const char* bad : {"", "  ", "12a", "-5", "1.5", "99999999999"})
    EXPECT_EQ(parseCellCount(bad), std::nullopt) << bad;
}

// A refused size names the field to mend, and the dialog puts the person there.
TEST(NewScene, ASizeCheckNamesTheFieldAtFault) {
  const EditorTexts english{Language::English};
  struct Case {
    const char* width;
    const char* height;
    std::optional<SceneGrid> grid;
    TextId field;
    const char* problem;
  };
  // 4100 is already a multiple of four, so nothing is cut off. Each side is in range and it is the
  // product that fails, in which case the height is named.
  const Case cases[] = {
      {" 200 ", "100", SceneGrid{200, 100}, TextId::NewSceneWidth, ""},
      {"203", "100", SceneGrid{200, 100}, TextId::NewSceneWidth, ""},
      {"200240", "260", std::nullopt, TextId::NewSceneWidth,
       "\"Width (cells)\" must be a whole number from 32 to 32767."},
      {"", "260", std::nullopt, TextId::NewSceneWidth, "\"Width (cells)\" must"},
      {"240", "31", std::nullopt, TextId::NewSceneHeight,
       "\"Height (cells)\" must be a whole number from 32 to 32767."},
      {"240", "tall", std::nullopt, TextId::NewSceneHeight, "\"Height (cells)\" must"},
      {"x", "y", std::nullopt, TextId::NewSceneWidth, "\"Width (cells)\" must"},  // the first one
      {"4099", "4096", SceneGrid{4096, 4096}, TextId::NewSceneWidth, ""},         // rounded down, it fits
      {"4100", "4096", std::nullopt, TextId::NewSceneHeight,
       "A scene holds at most 16777216 cells, and 4100 x 4096 are 16793600: make \"Height (cells)\" "
       "smaller."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " x " + c.height);
    const SceneSizeCheck check = checkSceneSize(c.width, c.height, english);
    EXPECT_EQ(check.grid, c.grid);
    // An accepted size has no fault to compare. For a refused one the message need only begin with
    // the expected text, so some rows give just its start.
    if (c.grid) continue;
    EXPECT_EQ(check.field, c.field);
    EXPECT_EQ(check.problem.substr(0, std::string(c.problem).size()), c.problem);
  }
  const EditorTexts japanese{Language::Japanese};
  EXPECT_EQ(checkSceneSize("240", "20", japanese).problem,
            "「高さ (セル)」は 32 から 32767 までの整数にしてください。");
}

TEST(NewScene, EmptySceneIsWalledAndStill) {
  EngineSceneCanvas canvas;
  // Switched on first, so that finding it off below shows the build did it.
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
    // The speed is set to 0 and later to 200 before building, so a value left over from the canvas
    // could not pass for the 20.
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
