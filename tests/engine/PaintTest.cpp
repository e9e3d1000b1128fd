// Drawing primitives: clamping, brushes, outlines and lines.
#include <gtest/gtest.h>

#include "GridPicture.h"

namespace {

using Picture = std::vector<std::string>;

// The mask holds the bits of the old cell that survive painting: drawing the foreground keeps the
// high nibble, drawing the background the low one. A value outside the enum keeps nothing, as
// DrawDirect does.
TEST(Paint, KeepMask) {
  EXPECT_EQ(keepMask(DrawDirect), 0x00);
  EXPECT_EQ(keepMask(DrawForeground), 0xF0);
  EXPECT_EQ(keepMask(DrawBackground), 0x0F);
  EXPECT_EQ(keepMask(DrawTolp), 0x00);
  EXPECT_EQ(keepMask(static_cast<TDrawMask>(9)), 0x00);
}

// The last two arguments are margins: x is held between mx and width - 1 - mx, and y likewise with
// my.
TEST(Paint, ClampPoint) {
  TestEngine e(10, 6);
  struct Case {
    int32_t x, y, mx, my, ex, ey;
  };
  const Case cases[] = {{-5, -5, 0, 1, 0, 1},
                        {20, 20, 0, 1, 9, 4},
                        {3, 3, 0, 0, 3, 3},
                        {9, 5, 0, 0, 9, 5},
                        {5, 0, 6, 4, 3, 1},  // too small: the upper bound wins
                        {INT32_MIN, INT32_MAX, 0, 0, 0, 5}};
  for (const Case& c : cases) {
    int32_t x = c.x, y = c.y;
    e.admin.clampPoint(x, y, c.mx, c.my);
    EXPECT_EQ(x, c.ex) << c.x << "," << c.y;
    EXPECT_EQ(y, c.ey) << c.x << "," << c.y;
  }
}

// A brush starts (size - 1) / 2 cells before its point, so even sizes reach further right and
// down: size 4 at column 3 covers 2 to 5. The ends of the square are clamped rather than cut off,
// so a brush wholly outside still paints the nearest edge cells. The first and last rows are not
// painted here.
TEST(Paint, SquareBrushes) {
  struct Case {
    int32_t x, y, size;
    Picture expected;
  };
  const std::vector<Case> cases = {
      {3, 2, 1, {"........", "........", "...#....", "........", "........"}},
      {3, 2, 2, {"........", "........", "...##...", "...##...", "........"}},
      {3, 2, 3, {"........", "..###...", "..###...", "..###...", "........"}},
      {3, 2, 4, {"........", "..####..", "..####..", "..####..", "........"}},  // rows clamped to 1..3
      {3, 0, 1, {"........", "...#....", "........", "........", "........"}},  // row 0 becomes row 1
      {3, 4, 1, {"........", "........", "........", "...#....", "........"}},  // last row becomes 3
      {-10, 2, 3, {"........", "#.......", "#.......", "#.......", "........"}},
      {20, 9, 2, {"........", "........", "........", ".......#", "........"}},
  };
  for (const Case& c : cases) {
    TestEngine e(8, 5);
    e.admin.paintSquare(c.x, c.y, c.size, 1, 0xF0);
    EXPECT_EQ(e.picture(), c.expected) << c.x << "," << c.y << " size " << c.size;
  }
}

// The new cell is the old one masked, combined with the value: 0x5C & 0x0F leaves 0x0C, and 0x30
// makes it 0x3C. A mask of 0 replaces the whole cell.
TEST(Paint, CellRuleKeepsMaskedBits) {
  TestEngine e(4, 3);
  e.cell(1, 1) = 0x5C;
  e.admin.paintSquare(1, 1, 1, 0x30, 0x0F);  // background 3, keep the foreground
  EXPECT_EQ(e.cell(1, 1), 0x3C);
  e.admin.paintSquare(1, 1, 1, 0, 0xF0);  // clear the foreground
  EXPECT_EQ(e.cell(1, 1), 0x30);
  e.admin.paintSquare(1, 1, 1, 0xA7, 0x00);
  EXPECT_EQ(e.cell(1, 1), 0xA7);
}

// Only the outline is drawn, with corners clamped to the grid, and unlike the brush it may use the
// first and last rows. Reversed corners are not swapped: the edges that would run from the larger
// to the smaller coordinate come out empty, while the other two are still drawn.
TEST(Paint, Rectangles) {
  struct Case {
    int32_t x1, y1, x2, y2;
    Picture expected;
  };
  const std::vector<Case> cases = {
      {0, 0, 5, 3, {"######", "#....#", "#....#", "######"}},
      {-4, -9, 50, 70, {"######", "#....#", "#....#", "######"}},
      {1, 1, 3, 2, {"......", ".###..", ".###..", "......"}},
      {4, 0, 1, 3, {".#..#.", ".#..#.", ".#..#.", ".#..#."}},  // x1 > x2: only the two columns
      {1, 3, 4, 0, {".####.", "......", "......", ".####."}},  // y1 > y2: only the two rows
  };
  for (const Case& c : cases) {
    TestEngine e(6, 4);
    e.admin.paintRect(c.x1, c.y1, c.x2, c.y2, 1, 0xF0);
    EXPECT_EQ(e.picture(), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

// The end point is left out when coordinates rise: from column 0 to 10 the last one painted is 9.
// Width 0 draws like width 1, and a line whose ends coincide still paints its one point. Points
// left of the grid are clamped onto column 0.
TEST(Paint, Lines) {
  struct Case {
    int32_t x1, y1, x2, y2, width;
    Picture expected;
  };
  const std::vector<Case> cases = {
      {0,
       5,
       10,
       5,
       3,
       {"............", "............", "............", "............", "##########..", "##########..",
        "##########..", "............"}},
      {-3,
       5,
       3,
       5,
       1,
       {"............", "............", "............", "............", "............", "###.........",
        "............", "............"}},
      {0,
       5,
       10,
       5,
       0,
       {"............", "............", "............", "............", "............", "##########..",
        "............", "............"}},
      {1,
       1,
       5,
       5,
       1,
       {"............", ".#..........", "..#.........", "...#........", "....#.......", "............",
        "............", "............"}},
      {4,
       3,
       4,
       3,
       1,
       {"............", "............", "............", "....#.......", "............", "............",
        "............", "............"}},
      {5,
       6,
       1,
       2,
       1,  // from the far end the truncation reaches the end point
       {"............", "............", ".#..........", "..#.........", "...#........", "....#.......",
        ".....#......", "............"}},
  };
  for (const Case& c : cases) {
    TestEngine e(12, 8);
    e.admin.paintLine(c.x1, c.y1, c.x2, c.y2, 1, c.width, 0xF0);
    EXPECT_EQ(e.picture(), c.expected) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

// 0x1C7 does not fit in a cell; the bits above the low byte are dropped, leaving 0xC7.
TEST(Paint, LineValueUsesLowByte) {
  TestEngine e(6, 4);
  e.admin.paintLine(1, 1, 1, 1, 0x1C7, 1, 0x00);
  EXPECT_EQ(e.cell(1, 1), 0xC7);
}

// Painting changes cells without touching the grain list, so the picture is empty while three
// grains remain listed.
TEST(Paint, ClearingGrainColourKeepsGrains) {
  TestEngine e({"......", ".mno..", "......"});
  e.admin.paintLine(0, 1, 6, 1, 0, 1, 0xF0);
  EXPECT_EQ(e.picture(), (Picture{"......", "......", "......"}));
  EXPECT_EQ(e.admin.grainCount, 3);
}

// The first engine has a size but null cells, so all three primitives must return before writing.
TEST(Paint, WithoutGridOrOnDegenerateGridsNothingBreaks) {
  TestEngine none;
  none.admin.width = 8;
  none.admin.height = 8;
  none.admin.paintSquare(1, 1, 3, 1, 0);
  none.admin.paintRect(0, 0, 7, 7, 1, 0);
  none.admin.paintLine(0, 0, 7, 7, 1, 2, 0);
  // With one row there is no row between the first and the last, so brush and line paint nothing,
  // while the outline, which has no such margin, fills the row.
  TestEngine oneRow(5, 1);
  oneRow.admin.paintSquare(2, 0, 3, 1, 0);
  oneRow.admin.paintLine(0, 0, 4, 0, 1, 1, 0);
  EXPECT_EQ(oneRow.picture(), Picture{"....."}) << "no row between the first and the last";
  oneRow.admin.paintRect(0, 0, 4, 0, 1, 0);
  EXPECT_EQ(oneRow.picture(), Picture{"#####"});
  TestEngine twoRows(3, 2);
  // Row 1 must be at least 1 but at most 2 - 1 - 1 = 0, and the upper bound wins as in ClampPoint.
  twoRows.admin.paintSquare(1, 1, 1, 1, 0);  // clamping lands on row 0
  EXPECT_EQ(twoRows.picture(), (Picture{".#.", "..."}));
  TestEngine e(8, 8);
  // The distance between these ends does not fit in 32 bits, and neither does a brush reaching
  // past INT32_MAX. Nothing is compared afterwards; the calls just have to finish.
  e.admin.paintLine(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 1, INT32_MAX, 0xF0);
  e.admin.paintSquare(INT32_MAX, INT32_MIN, INT32_MIN, 1, 0xF0);
}

}  // namespace
