/*
 * Tests the flood fill from finding a region to undoing the edit in a session. readCells copies
 * the grid, regionAt collects the cells joined to a seed as row spans, fillChanges tells whether a
 * paint would alter them, and applyFill writes the cells and the grain list. The copy has to be
 * taken before the fill, since the later steps work from it. The last tests cover how choosing
 * tools and materials sets what the fill pours.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "EditorSession.h"
#include "EngineSceneCanvas.h"
#include "FloodFill.h"
#include "SilentPrompts.h"

namespace {

using Picture = std::vector<std::string>;

// The cells of a region as '*' over the scene's picture.
Picture regionPicture(const EngineSceneCanvas& canvas, const std::vector<RowSpan>& region) {
  // Spans include both their left and right cells. Marking cells in a copy of the picture also
  // exposes overlapping spans, because a cell visited twice already holds '*'.
  Picture picture = canvas.engine.picture();
  for (const RowSpan& span : region)
    for (int x = span.left; x <= span.right; ++x) {
      char& c = picture[static_cast<size_t>(span.y)][static_cast<size_t>(x)];
      EXPECT_NE(c, '*') << "cell " << x << "," << span.y << " twice in the region";
      c = '*';
    }
  return picture;
}

// Background colours, one digit per cell ('.' keeps 0).
void paintBackgrounds(EngineSceneCanvas& canvas, const Picture& backgrounds) {
  for (int y = 0; y < canvas.sceneHeight(); ++y)
    for (int x = 0; x < canvas.sceneWidth(); ++x) {
      const char c = backgrounds[static_cast<size_t>(y)][static_cast<size_t>(x)];
      // The background mask keeps the foreground, so walls and grains of the scene survive the
      // painting.
      if (c != '.') canvas.setCell(x, y, c - '0', DrawBackground);
    }
}

// The expected region is the scene's own picture with '*' on the cells that belong to it. A seed
// is x first, then y.
struct RegionCase {
  const char* name;
  Picture scene;
  Picture backgrounds;  // empty: all 0
  CellPoint seed;
  Picture region;
};

class FillRegion : public testing::TestWithParam<RegionCase> {};

TEST_P(FillRegion, TakesTheCellsAlikeThatTouchBySides) {
  const RegionCase& c = GetParam();
  EngineSceneCanvas canvas(c.scene);
  if (!c.backgrounds.empty()) paintBackgrounds(canvas, c.backgrounds);
  EXPECT_EQ(regionPicture(canvas, regionAt(readCells(canvas), c.seed)), c.region);
}

// Walls and grains are alike when their foreground matches, whatever the background; empty cells
// must also share the background. Seed (4, 0) in the case with background 3 therefore reaches the
// right side and, along the bottom row, x 1, but not the empty cells at the top left, which the 3s
// cut off. Cells that meet only at a corner do not join, and a seed outside the grid gives an
// empty region.
const RegionCase kRegions[] = {
    {"EnclosedBox",
     {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"},
     {},
     {3, 2},
     {"........", ".#####..", ".#***#..", ".#***#..", ".#####..", "........"}},
    {"ABoxWithAGapLeaks",
     {"......", ".####.", ".#..#.", ".#.##.", "......"},
     {},
     {2, 2},
     {"******", "*####*", "*#**#*", "*#*##*", "******"}},
    {"CornersDoNotJoin",
     {"..#...", "..#...", "##....", "......"},
     {},
     {0, 0},
     {"**#...", "**#...", "##....", "......"}},
    {"ConcaveShapesAreFollowedEveryWay",
     {"#######", "#.....#", "#.###.#", "#.#.#.#", "#.#...#", "#######"},
     {},
     {3, 3},
     {"#######", "#*****#", "#*###*#", "#*#*#*#", "#*#***#", "#######"}},
    {"WallsOfEveryBackgroundAreOneWall",
     {"###.", "..#.", "..##"},
     {"123.", "..4.", "..56"},
     {0, 0},
     {"***.", "..*.", "..**"}},
    {"EmptyCellsOfAnotherBackgroundBound",
     {".....", ".....", "....."},
     {"..3..", ".33..", "3...."},
     {4, 0},
     {"...**", "...**", ".****"}},
    {"GrainsOfOneType", {"oom.", "o.o.", "oo.."}, {}, {0, 0}, {"**m.", "*.o.", "**.."}},
    {"TheSeedAtTheLastCell", {"...", "..#", "..."}, {}, {2, 2}, {"***", "**#", "***"}},
    {"ASeedOutsideTheGrid", {"...", "..."}, {}, {3, 0}, {"...", "..."}},
    {"ANegativeSeed", {"...", "..."}, {}, {0, -1}, {"...", "..."}},
};

// The names become part of the test names, so each must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Shapes, FillRegion, testing::ValuesIn(kRegions),
                         [](const testing::TestParamInfo<RegionCase>& info) { return info.param.name; });

// The paint lists material, grain type and background. The numbers a material does not use are
// filled in too, so a test notices if they leak into the scene.
struct ApplyCase {
  const char* name;
  Picture scene;
  CellPoint seed;
  FillPaint paint;
  Picture after;
  std::vector<uint32_t> grains;  // the list after the fill
};

class ApplyFill : public testing::TestWithParam<ApplyCase> {};

// Every cell of the region, and no other, gets the material over a
// background of 2 everywhere; the grain list keeps the other grains in order.
TEST_P(ApplyFill, PutsTheMaterialIntoTheRegionAlone) {
  const ApplyCase& c = GetParam();
  EngineSceneCanvas canvas(c.scene);
  // One background everywhere keeps it from splitting the region, and 2 differs from the paint's
  // 9, so a changed background shows.
  for (int y = 0; y < canvas.sceneHeight(); ++y)
    for (int x = 0; x < canvas.sceneWidth(); ++x) canvas.setCell(x, y, 2, DrawBackground);
  const CellGrid before = readCells(canvas);
  const std::vector<RowSpan> region = regionAt(before, c.seed);
  // Asked before the fill, on the same copy of the cells, the answer must be yes; otherwise the
  // case would prove nothing.
  ASSERT_TRUE(fillChanges(before, region, c.paint));
  applyFill(canvas, before, region, c.paint);
  EXPECT_EQ(canvas.engine.picture(), c.after);
  // The order counts: surviving grains come first, then the new ones row by row. Where type 5
  // replaces 14, the untouched grain at 13 leads, followed by 6, 7 and 11, each being y * 5 + x.
  EXPECT_EQ(canvas.engine.grainList(), c.grains);
  const Picture inRegion = regionPicture(canvas, region);
  for (int y = 0; y < canvas.sceneHeight(); ++y)
    for (int x = 0; x < canvas.sceneWidth(); ++x) {
      const bool filled = inRegion[static_cast<size_t>(y)][static_cast<size_t>(x)] == '*';
      // Only the background material may bring in 9. Walls, grains and emptying leave the high
      // four bits at 2, inside the region as well as outside.
      EXPECT_EQ(canvas.cell(x, y) >> 4, filled && c.paint.material == FillMaterial::Background ? 9 : 2)
          << x << "," << y;
    }
  EXPECT_FALSE(fillChanges(readCells(canvas), region, c.paint)) << "a second fill would change it again";
}

// Scenes 5 x 4: the region is the inside of a box, cells (1, 1) to (3, 2).
const ApplyCase kApplied[] = {
    {"WallsIntoAnEmptyBox",
     {"#####", "#...#", "#...#", "#####"},
     {2, 1},
     {FillMaterial::Walls, 14, 9},
     {"#####", "#####", "#####", "#####"},
     {}},
    {"GrainsIntoEveryCell",
     {"#####", "#...#", "#...#", "#####"},
     {1, 1},
     {FillMaterial::Grains, 7, 9},
     {"#####", "#hhh#", "#hhh#", "#####"},
     {entryOf(7, 6), entryOf(7, 7), entryOf(7, 8), entryOf(7, 11), entryOf(7, 12), entryOf(7, 13)}},
    {"TheBackgroundUnderTheRegion",
     {"#####", "#...#", "#...#", "#####"},
     {3, 2},
     {FillMaterial::Background, 14, 9},
     {"#####", "#...#", "#...#", "#####"},
     {}},
    {"WallsOverAPileOfGrainsTakeTheGrains",
     {"m#o#.", "#ooo#", "#ooo#", "#####"},
     {2, 1},
     {FillMaterial::Walls, 14, 9},
     {"m###.", "#####", "#####", "#####"},
     {entryOf(12, 0)}},
    {"GrainsOfAnotherTypeReplaceThem",
     {"#####", "#oo.#", "#o.o#", "#####"},
     {1, 1},
     {FillMaterial::Grains, 5, 9},
     {"#####", "#ff.#", "#f.o#", "#####"},
     {entryOf(14, 13), entryOf(5, 6), entryOf(5, 7), entryOf(5, 11)}},
    {"TheRightButtonEmptiesAWall",
     {"....#", ".####", ".##.#", "....."},
     {1, 1},
     {FillMaterial::Empty, 14, 9},
     {".....", ".....", ".....", "....."},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Materials, ApplyFill, testing::ValuesIn(kApplied),
                         [](const testing::TestParamInfo<ApplyCase>& info) { return info.param.name; });

// A seed and a paint that would leave the scene exactly as it is.
struct UnchangedCase {
  const char* name;
  CellPoint seed;
  FillPaint paint;
};

class FillThatChangesNothing : public testing::TestWithParam<UnchangedCase> {};

TEST_P(FillThatChangesNothing, IsNoEdit) {
  EngineSceneCanvas canvas({"######", "#..o.#", "#.oo.#", "######"});
  SilentPrompts prompts;
  EditorTexts texts{Language::English};
  EditorSession session(canvas, prompts, texts);
  // Written straight to the canvas, not through the session, so the undo stack is still empty and
  // the document clean when the fill is tried.
  for (int x = 1; x <= 4; ++x) canvas.setCell(x, 1, 3, DrawBackground);
  for (int x = 1; x <= 4; ++x) canvas.setCell(x, 2, 3, DrawBackground);
  const CellGrid before = readCells(canvas);
  // The session must return false and leave no trace: no undo step and no dirty mark. Emptying (1,
  // 2) counts as no change although that cell has background 3 and the paint says 0, because
  // emptying ignores the background. Seed (6, 0) lies just past the width of 6, so its region is
  // empty.
  EXPECT_FALSE(session.fill(GetParam().seed, GetParam().paint));
  EXPECT_EQ(readCells(canvas).cells, before.cells);
  EXPECT_FALSE(session.undoStack().canUndo());
  EXPECT_FALSE(session.document().dirty());
}

INSTANTIATE_TEST_SUITE_P(
    Regions, FillThatChangesNothing,
    testing::Values(UnchangedCase{"WallsOnAWall", {0, 0}, {FillMaterial::Walls, 14, 0}},
                    UnchangedCase{"ItsOwnBackground", {1, 1}, {FillMaterial::Background, 14, 3}},
                    UnchangedCase{"GrainsOfTheirOwnType", {3, 1}, {FillMaterial::Grains, 14, 0}},
                    UnchangedCase{"EmptyOnEmpty", {1, 2}, {FillMaterial::Empty, 14, 0}},
                    UnchangedCase{"OutsideTheGrid", {6, 0}, {FillMaterial::Walls, 14, 0}}),
    [](const testing::TestParamInfo<UnchangedCase>& info) { return info.param.name; });

TEST(FillTool, IsOneEditThatUndoTakesBackWhole) {
  EngineSceneCanvas canvas;
  SilentPrompts prompts;
  EditorTexts texts{Language::English};
  EditorSession session(canvas, prompts, texts);
  session.newScene({64, 48, false});
  // Drawn past the session as well, so it adds no undo step and the count of 1 further down
  // belongs to the fill alone.
  canvas.drawLine(20, 30, 40, 30, 1, 1, DrawForeground);  // something to undo back to
  const std::vector<uint8_t> before = session.currentScene();
  // Choosing a grain type while the fill tool is active keeps that tool and turns its material to
  // grains, so the click pours type 9.
  ToolState tools = chooseTool(session.tools(), Tool::Fill);
  tools = chooseGrainType(tools, 9);
  session.setTools(tools);
  ASSERT_EQ(session.tools().tool, Tool::Fill);
  session.pointerDown(true, {2, 2});  // inside the wall border
  session.pointerUp({2, 2});
  // The inside of the border is 62 by 46, or 2852 cells. The line covers x 20 to 39, which is 20
  // cells, leaving 2832 grains. It does not reach the border, so the fill flows around it.
  EXPECT_EQ(canvas.grainCount(), 62 * 46 - 20);  // the line stops short of its end
  EXPECT_EQ(canvas.cell(2, 2) & 15, 9);
  EXPECT_EQ(canvas.cell(30, 30) & 15, 1);
  EXPECT_EQ(session.undoStack().undoCount(), 1u);
  EXPECT_TRUE(session.document().dirty());
  ASSERT_TRUE(session.undo());
  // Comparing the saved bytes checks cells and grain list together, and that the wall line drawn
  // beforehand is still there.
  EXPECT_EQ(session.currentScene(), before);
}

// The choice is stored as a function, so one test body can run choosers with different arguments.
struct ChoiceCase {
  const char* name;
  Tool before;
  std::function<ToolState(ToolState)> choose;
  Tool tool;
  FillMaterial fillWith;
};

class ToolChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(ToolChoice, SetsTheToolAndFillsMaterial) {
  ToolState tools;
  tools.tool = GetParam().before;
  tools.fillWith = FillMaterial::Empty;  // none of the choices keeps it
  const ToolState after = GetParam().choose(tools);
  EXPECT_EQ(after.tool, GetParam().tool);
  EXPECT_EQ(after.fillWith, GetParam().fillWith);
}

// Fixes the second argument, so that chooseGrainType fits the one-argument form the table needs;
// background5 does the same for chooseBackground.
ToolState grainType7(ToolState t) {
  return chooseGrainType(t, 7);
}
ToolState background5(ToolState t) {
  return chooseBackground(t, 5);
}

// A choice switches tools only when the current one cannot use it: a grain type turns Line into
// Grains but leaves Fill, while a wall leaves Line and a background leaves Rectangle. The fill
// material follows the choice in each of these. Selecting the fill tool by itself does not touch
// the material, so the Empty set beforehand remains.
INSTANTIATE_TEST_SUITE_P(
    Choices, ToolChoice,
    testing::Values(
        ChoiceCase{"GrainTypeFromWall", Tool::Wall, grainType7, Tool::Grains, FillMaterial::Grains},
        ChoiceCase{"GrainTypeKeepsFill", Tool::Fill, grainType7, Tool::Fill, FillMaterial::Grains},
        ChoiceCase{"GrainTypeFromLine", Tool::Line, grainType7, Tool::Grains, FillMaterial::Grains},
        ChoiceCase{"BackgroundFromEraser", Tool::Eraser, background5, Tool::Background,
                   FillMaterial::Background},
        ChoiceCase{"BackgroundKeepsFill", Tool::Fill, background5, Tool::Fill, FillMaterial::Background},
        ChoiceCase{"BackgroundKeepsRectangle", Tool::Rectangle, background5, Tool::Rectangle,
                   FillMaterial::Background},
        ChoiceCase{"WallFromSelect", Tool::Select, chooseWall, Tool::Wall, FillMaterial::Walls},
        ChoiceCase{"WallKeepsLine", Tool::Line, chooseWall, Tool::Line, FillMaterial::Walls},
        ChoiceCase{"TheGrainsTool", Tool::Fill, [](ToolState t) { return chooseTool(t, Tool::Grains); },
                   Tool::Grains, FillMaterial::Grains},
        ChoiceCase{"TheFillToolKeepsTheMaterial", Tool::Wall,
                   [](ToolState t) { return chooseTool(t, Tool::Fill); }, Tool::Fill, FillMaterial::Empty},
        ChoiceCase{"PickingABackground", Tool::Pick, [](ToolState t) { return pickFromCell(t, 0x40); },
                   Tool::Background, FillMaterial::Background}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return info.param.name; });

TEST(FillTool, TheRightButtonEmpties) {
  ToolState tools;
  tools.fillWith = FillMaterial::Grains;
  tools.grainType = 6;
  // True stands for the left button, which pours the chosen material. False gives Empty even
  // though fillWith holds Grains.
  EXPECT_EQ(fillPaintFor(tools, true).material, FillMaterial::Grains);
  EXPECT_EQ(fillPaintFor(tools, true).grainType, 6);
  EXPECT_EQ(fillPaintFor(tools, false).material, FillMaterial::Empty);
}

}  // namespace
