/*
 * Tests how the chosen tool turns into canvas actions: the pointer settings for freehand drawing,
 * picking from a cell, drawing lines and rectangles, and clearing grains that other drawing has
 * covered. The shape and grain tests run on an engine-backed canvas built from text rows and
 * compare the whole picture afterwards. Cells and the grain list are separate state there, which
 * is why several tests check both.
 */
#include <gtest/gtest.h>

#include "EditorTools.h"
#include "EngineSceneCanvas.h"

namespace {

using Picture = std::vector<std::string>;

struct PointerCase {
  Tool tool;
  PointerSettings expected;
};

class ToolPointer : public testing::TestWithParam<PointerCase> {};

TEST_P(ToolPointer, SetsUpTheCanvasPointer) {
  ToolState tools;
  tools.tool = GetParam().tool;
  // The five values all differ, so an expected number in the table shows which field it was taken
  // from.
  tools.grainType = 12;
  tools.background = 5;
  tools.penWidth = 3;
  tools.eraserWidth = 7;
  EXPECT_TRUE(pointerSettingsFor(tools) == GetParam().expected) << static_cast<int>(GetParam().tool);
}

// The eraser draws value 0 and puts its own width, 7, in the pen's place as well. Line, rectangle
// and pick expect false in the first field, since they do not draw freehand.
INSTANTIATE_TEST_SUITE_P(Tools, ToolPointer,
                         testing::Values(PointerCase{Tool::Wall, {true, 1, DrawForeground, 3, 7}},
                                         PointerCase{Tool::Eraser, {true, 0, DrawForeground, 7, 7}},
                                         PointerCase{Tool::Grains, {true, 12, DrawTolp, 3, 7}},
                                         PointerCase{Tool::Background, {true, 5, DrawBackground, 3, 7}},
                                         PointerCase{Tool::Line, {false, 1, DrawForeground, 3, 7}},
                                         PointerCase{Tool::Rectangle, {false, 1, DrawForeground, 3, 7}},
                                         PointerCase{Tool::Pick, {false, 1, DrawForeground, 3, 7}}));

// Values out of range move to the nearest limit: grain type 1 becomes 2, pen width 0 becomes 1 and
// eraser width 99 becomes 32.
TEST(ToolPointer, KeepsWidthsAndGrainTypesInRange) {
  ToolState tools;
  tools.tool = Tool::Grains;
  tools.grainType = 1;  // a wall is no grain
  tools.penWidth = 0;
  tools.eraserWidth = 99;
  const PointerSettings pointer = pointerSettingsFor(tools);
  EXPECT_EQ(pointer.drawValue, 2);
  EXPECT_EQ(pointer.penWidth, 1);
  EXPECT_EQ(pointer.eraserWidth, 32);
}

struct PickCase {
  uint8_t cell;
  Tool tool;
  int grainType;
  int background;
};

class PickTool : public testing::TestWithParam<PickCase> {};

TEST_P(PickTool, ReadsTheCellIntoTheTools) {
  ToolState before;
  before.tool = Tool::Pick;
  before.grainType = 14;
  before.background = 1;
  const ToolState after = pickFromCell(before, GetParam().cell);
  EXPECT_EQ(after.tool, GetParam().tool);
  EXPECT_EQ(after.grainType, GetParam().grainType);
  EXPECT_EQ(after.background, GetParam().background);
}

// The low four bits of a cell are the foreground and the high four the background. A foreground
// wins: 0x2C gives grain type 12 and leaves the background at 1, although the cell has 2. Only
// when the foreground is 0, as in 0x70, is the background taken.
INSTANTIATE_TEST_SUITE_P(Cells, PickTool,
                         testing::Values(PickCase{0x31, Tool::Wall, 14, 1},        // a wall on background 3
                                         PickCase{0x2C, Tool::Grains, 12, 1},      // a grain of type 12
                                         PickCase{0x70, Tool::Background, 14, 7},  // empty on background 7
                                         PickCase{0x00, Tool::Background, 14, 0}));

TEST(DrawShape, LineIncludesBothEnds) {
  EngineSceneCanvas canvas({"..........", "..........", "..........", ".........."});
  ToolState tools;
  tools.tool = Tool::Line;
  tools.penWidth = 1;
  drawShape(canvas, tools, false, {1, 1}, {8, 1});
  // Runs upwards and joins on at x 9, right after the first line's end at x 8. If either line lost
  // an end, the picture would have a gap.
  drawShape(canvas, tools, false, {9, 2}, {9, 1});
  EXPECT_EQ(canvas.engine.picture(), (Picture{"..........", ".#########", ".........#", ".........."}));
}

TEST(DrawShape, RectangleOutlineAndErasing) {
  EngineSceneCanvas canvas({"........", "........", "...##...", "........", "........", "........"});
  ToolState tools;
  tools.tool = Tool::Rectangle;
  tools.penWidth = 1;
  drawShape(canvas, tools, false, {6, 4}, {1, 1});  // corners in any order
  EXPECT_EQ(canvas.engine.picture(),
            (Picture{"........", ".######.", ".#.##.#.", ".#....#.", ".######.", "........"}));
  tools.eraserWidth = 1;
  tools.tool = Tool::Line;
  // With the third argument true the shape is erased at the eraser's width. It clears the whole of
  // row 2 from x 1 to 6, including the two walls that were there before the rectangle.
  drawShape(canvas, tools, true, {1, 2}, {6, 2});
  EXPECT_EQ(canvas.engine.picture(),
            (Picture{"........", ".######.", "........", ".#....#.", ".######.", "........"}));
}

TEST(DrawShape, BackgroundShapesKeepTheForeground) {
  EngineSceneCanvas canvas({"....", ".#o.", "....", "...."});
  ToolState tools;
  tools.tool = Tool::Line;
  tools.penWidth = 1;
  tools.background = 6;
  tools.shapesPaintBackground = true;
  drawShape(canvas, tools, false, {0, 1}, {3, 1});
  // Background 6 goes into the high four bits and the low four stay: empty 0 gives 0x60, wall 1
  // gives 0x61 and grain 14 gives 0x6E.
  EXPECT_EQ(canvas.cell(0, 1), 0x60);
  EXPECT_EQ(canvas.cell(1, 1), 0x61);
  EXPECT_EQ(canvas.cell(2, 1), 0x6E);
  EXPECT_EQ(canvas.grainCount(), 1);
}

// setCell changes the cell but not the grain list, so an entry can be left whose cell no longer
// shows its type. Those entries are what removeCoveredGrains has to find.
TEST(RemoveCoveredGrains, DropsGrainsUnderWallsAndErasedCells) {
  EngineSceneCanvas canvas({"......", ".o.m..", "..o...", "......", "......"});
  ASSERT_EQ(canvas.grainCount(), 3);
  canvas.setCell(1, 1, 1, DrawForeground);  // a wall over the first grain
  canvas.setCell(2, 2, 0, DrawForeground);  // the eraser over the third
  EXPECT_EQ(removeCoveredGrains(canvas), 2);
  ASSERT_EQ(canvas.grainCount(), 1);
  // A position is row times width plus column, here 1 * 6 + 3 = 9; 'm' stands for type 12.
  EXPECT_EQ(canvas.grainEntry(0), entryOf(12, 1 * 6 + 3));
  EXPECT_EQ(canvas.engine.picture(), (Picture{"......", ".#.m..", "......", "......", "......"}));
  // Nothing comes back when the scene runs.
  canvas.engine.admin.openHole = 0;
  for (int i = 0; i < 20; ++i) canvas.engine.admin.step();
  EXPECT_EQ(canvas.cell(1, 1), 1);
  EXPECT_EQ(canvas.grainCount(), 1);
}

TEST(RemoveCoveredGrains, KeepsAGrainThatSharesItsCellWithACoveredOne) {
  EngineSceneCanvas canvas({"......", ".o....", "......"});
  canvas.engine.admin.addGrainAt(12, 1, 1);  // cell shows 12 now: the first grain is covered
  ASSERT_EQ(canvas.grainCount(), 2);
  // Both entries are at position 7, but the cell shows 12, so only the entry of type 14 may go.
  // Comparing positions alone would not tell them apart.
  EXPECT_EQ(removeCoveredGrains(canvas), 1);
  ASSERT_EQ(canvas.grainCount(), 1);
  EXPECT_EQ(canvas.grainEntry(0), entryOf(12, 7));
  EXPECT_EQ(canvas.cell(1, 1), 12);
}

}  // namespace
