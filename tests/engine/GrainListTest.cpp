// Construction, the step generator, the grain list and the default colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>

#include "GridPicture.h"
#include "SaverLook.h"

namespace {

// The generator's state is static in TolpAdmin, so draws made by one test would carry over into
// the next. Starting each test from the same state is what lets the exact randA values below hold
// in whatever order the tests run.
class GrainList : public ::testing::Test {
protected:
  void SetUp() override { resetGenerator(); }
};

TEST_F(GrainList, NewEngineState) {
  TestEngine e;
  const TolpAdmin& a = e.admin;
  EXPECT_EQ(a.owner, &e);
  EXPECT_EQ(a.grainCapacity, 512);
  EXPECT_EQ(a.grainCount, 0);
  EXPECT_EQ(a.cells, nullptr);
  EXPECT_EQ(a.openAt, 600);
  EXPECT_EQ(a.closeAt, 1300);
  EXPECT_EQ(a.holeTimer, 590);
  EXPECT_EQ(a.holeCountdown, 1);
  EXPECT_EQ(a.openHole, 1);
  EXPECT_EQ(a.speed, 0);
  EXPECT_EQ(a.title, nullptr);
  EXPECT_EQ(a.extraInfo, nullptr);
  // All sixteen grain types start with the same moves, taken from template 0 through
  // directionCode; a change to the default template therefore shows up for each type here.
  for (int type = 0; type < 16; ++type)
    for (int n = 0; n < 256; ++n) ASSERT_EQ(a.moves[type][n], TolpAdmin::directionCode(a.templates[0][n]));
}

// Each draw adds randB to randA, then the new randA to randB. From 257 and 1023 the first gives
// randA 1280 and randB 2303, the second randA 3583.
TEST_F(GrainList, GeneratorFirstDraws) {
  const uint32_t expectedA[8] = {1280, 3583, 9469, 24824, 65003, 170185, 445552, 1166471};
  // Bits 16 to 19 stay 0 until randA passes 65535, so the first five nibbles are 0. The sixth
  // value, 170185, gives 2; the eighth, 1166471, gives 17, which the mask cuts to 1.
  const uint32_t expectedNibble[8] = {0, 0, 0, 0, 0, 2, 6, 1};
  for (int i = 0; i < 8; ++i) {
    TolpAdmin::draw();
    EXPECT_EQ(TolpAdmin::randA, expectedA[i]) << "draw " << i;
    EXPECT_EQ((TolpAdmin::randA >> 16) & 15, expectedNibble[i]) << "draw " << i;
  }
}

// 0xFFFFFFF0 + 0x20 overflows to 0x10, and randB then adds that wrapped value: 0x20 + 0x10 = 0x30.
// The sequence depends on unsigned 32-bit arithmetic, so a wider or signed type would change it.
TEST_F(GrainList, GeneratorWrapsModulo32Bits) {
  TolpAdmin::randA = 0xFFFFFFF0u;
  TolpAdmin::randB = 0x20u;
  TolpAdmin::draw();
  EXPECT_EQ(TolpAdmin::randA, 0x10u);
  EXPECT_EQ(TolpAdmin::randB, 0x30u);
}

// An 8 x 4 grid has positions 0 to 31, so -1 and 32 are the nearest ones refused. A refused grain
// leaves the list untouched, and with no cells a grain is refused even though width and height are
// set.
TEST_F(GrainList, AddGrainBounds) {
  TestEngine e(8, 4);
  e.admin.addGrain(12, -1);
  e.admin.addGrain(12, 32);
  EXPECT_EQ(e.admin.grainCount, 0);
  e.admin.addGrain(12, 31);
  EXPECT_EQ(e.grainList(), std::vector<uint32_t>{entryOf(12, 31)});
  EXPECT_EQ(e.grid()[31], 12);
  e.admin.addGrain(16, 3);  // not a grain type: would spill into the entry's spare bits
  EXPECT_EQ(e.admin.grainCount, 1);
  TestEngine noGrid;
  noGrid.admin.width = 8;
  noGrid.admin.height = 4;
  noGrid.admin.addGrain(12, 3);
  EXPECT_EQ(noGrid.admin.grainCount, 0);
}

// Only the combined position y * width + x is checked, not the column. 1 * 8 + 9 = 17 is accepted,
// while 0 * 8 - 1 = -1 falls before the grid and is dropped.
TEST_F(GrainList, AddGrainAtSpillsIntoNeighbouringRow) {
  TestEngine e(8, 4);
  e.admin.addGrainAt(13, 9, 1);  // column 9 of row 1 is column 1 of row 2
  e.admin.addGrainAt(13, -1, 0);
  EXPECT_EQ(e.grainList(), std::vector<uint32_t>{entryOf(13, 17)});
}

TEST_F(GrainList, CapacityGrowsAndKeepsOrder) {
  TestEngine e(64, 64);
  // Each capacity is the previous one plus an eighth of it, rounded down, plus 256: 512 + 64 + 256
  // = 832, then 832 + 104 + 256 = 1192.
  const int32_t capacities[] = {512, 832, 1192, 1597, 2052, 2564, 3140};
  int32_t added = 0;
  for (int32_t capacity : capacities) {
    while (added < capacity) {
      e.admin.addGrain(static_cast<uint8_t>(added % 16), added);
      ++added;
      // Checked after each grain, so the list must grow exactly when a full one receives another:
      // grain 512 still fits, grain 513 brings 832.
      ASSERT_EQ(e.admin.grainCapacity, capacity) << "after grain " << added;
    }
  }
  for (int32_t i = 0; i < added; ++i) ASSERT_EQ(e.admin.grains[i], entryOf(i % 16, i));
}

TEST_F(GrainList, ResetShrinksOnlyGrownLists) {
  TestEngine e(64, 64);
  const uint32_t* original = e.admin.grains;
  e.admin.addGrain(12, 5);
  e.admin.resetGrains();
  EXPECT_EQ(e.admin.grainCount, 0);
  EXPECT_EQ(e.admin.grains, original);
  // One grain more than the starting capacity forces a single growth, so the next reset has
  // something to shrink. The reset above kept the same array because nothing had grown.
  for (int32_t i = 0; i < 513; ++i) e.admin.addGrain(12, i);
  EXPECT_EQ(e.admin.grainCapacity, 832);
  e.admin.resetGrains();
  EXPECT_EQ(e.admin.grainCount, 0);
  EXPECT_EQ(e.admin.grainCapacity, 512);
  EXPECT_EQ(e.grid()[100], 12) << "the cells keep what the grains wrote";
}

// A grain replaces the low nibble and keeps the background: 0x31 becomes 0x3E. The wall underneath
// is not remembered, so deleting the grain leaves 0x30, an empty cell, rather than the wall.
TEST_F(GrainList, GrainOnWallThenDeleted) {
  TestEngine e(8, 4);
  e.admin.cells[10] = 0x31;
  e.admin.addGrain(14, 10);
  EXPECT_EQ(e.grid()[10], 0x3E);
  e.admin.deleteGrains(0, 0, 8, 4);
  EXPECT_EQ(e.grid()[10], 0x30);
  EXPECT_EQ(e.admin.grainCount, 0);
}

// Adding does not look for a grain already in the cell. Both entries stay in the list, and the
// cell shows the type written last.
TEST_F(GrainList, TwoGrainsInOneCell) {
  TestEngine e(8, 4);
  e.admin.addGrain(12, 9);
  e.admin.addGrain(13, 9);
  EXPECT_EQ(e.grainList(), (std::vector<uint32_t>{entryOf(12, 9), entryOf(13, 9)}));
  EXPECT_EQ(e.grid()[9], 13);
}

TEST_F(GrainList, DeleteGrainsRectangle) {
  TestEngine e({
      "#.....#",
      "#mno.##",
      "#.p..##",
  });
  // grains in reading order: m(1,1) n(2,1) o(3,1) p(2,2)
  struct Case {
    int32_t x, y, w, h;
    std::vector<uint32_t> kept;
  };
  // An empty or negative extent deletes nothing, and the surviving entries keep their order.
  // Positions are y * 7 + x, so p at (2,2) is 16.
  const std::vector<Case> cases = {
      {0, 0, 0, 3, {entryOf(12, 8), entryOf(13, 9), entryOf(14, 10), entryOf(15, 16)}},
      {0, 0, 7, -1, {entryOf(12, 8), entryOf(13, 9), entryOf(14, 10), entryOf(15, 16)}},
      {2, 1, 1, 1, {entryOf(12, 8), entryOf(14, 10), entryOf(15, 16)}},
      {2, 1, 2, 2, {entryOf(12, 8)}},  // right and bottom ends excluded: x 2..3, y 1..2
      {0, 0, 7, 3, {}},
  };
  for (const Case& c : cases) {
    TestEngine copy({"#.....#", "#mno.##", "#.p..##"});
    copy.admin.deleteGrains(c.x, c.y, c.w, c.h);
    EXPECT_EQ(copy.grainList(), c.kept) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
  e.admin.deleteGrains(0, 0, 7, 3);
  EXPECT_EQ(e.picture(), (std::vector<std::string>{"#.....#", "#....##", "#....##"}))
      << "walls without grains remain, grain colours are cleared";
}

// Deleting by a list of cells does what deleting each cell's rectangle of
// one does, in one pass: the same grains in the same order, the same grid.
TEST_F(GrainList, DeleteGrainsAtCellsAsOneCellRectanglesWould) {
  const std::vector<std::string> rows = {"#.....#", "#mno.##", "#.p..##"};
  // The lists cover no cells, cells without a grain (wall 0 and empty 3), and positions outside
  // the 21 cells (-1, 21 and 99).
  const std::vector<std::vector<int32_t>> cases = {{},         {9},         {9, 10}, {8, 9, 10, 16},
                                                   {0, 3, 16}, {-1, 21, 99}};
  for (const std::vector<int32_t>& positions : cases) {
    TestEngine one(rows), each(rows);
    one.admin.addGrain(13, 9);  // a second grain on a cell
    each.admin.addGrain(13, 9);
    one.admin.deleteGrainsAt(positions);
    // C++ division truncates towards zero, so -1 becomes column -1 of row 0, a rectangle left of
    // the grid, and 21 becomes row 3, below it.
    for (int32_t p : positions) each.admin.deleteGrains(p % 7, p / 7, 1, 1);
    EXPECT_EQ(one.grainList(), each.grainList()) << positions.size();
    EXPECT_EQ(one.grid(), each.grid()) << positions.size();
  }
}

// Deletion goes by the list entry, not by what the cell shows. The entry for position 9 still
// exists after the wall was painted, so the low nibble is cleared and 0x51 becomes 0x50.
TEST_F(GrainList, DeleteClearsWhateverTheGrainCellHolds) {
  TestEngine e(8, 4);
  e.admin.addGrain(12, 9);
  e.admin.cells[9] = 0x51;  // painted over with wall
  e.admin.deleteGrains(1, 1, 1, 1);
  EXPECT_EQ(e.grid()[9], 0x50);
}

TEST_F(GrainList, ShuffleOfThreeFromStart) {
  TestEngine e(8, 4);
  e.admin.addGrain(12, 1);  // a
  e.admin.addGrain(13, 2);  // b
  e.admin.addGrain(14, 3);  // c
  e.admin.shuffleGrains();
  EXPECT_EQ(e.grainList(), (std::vector<uint32_t>{entryOf(14, 3), entryOf(12, 1), entryOf(13, 2)}));
  // Three entries took three draws: 257 to 1280 to 3583 to 9469. The order expected above depends
  // on that start state.
  EXPECT_EQ(TolpAdmin::randA, 9469u);
}

// An empty list leaves the generator alone, but a single grain still costs a draw although its
// order cannot change. Skipping that draw would shift all later random steps.
TEST_F(GrainList, ShuffleDrawsOncePerEntry) {
  TestEngine e(8, 4);
  e.admin.shuffleGrains();
  EXPECT_EQ(TolpAdmin::randA, 257u);
  EXPECT_EQ(TolpAdmin::randB, 1023u);
  e.admin.addGrain(12, 1);
  e.admin.shuffleGrains();
  EXPECT_EQ(TolpAdmin::randA, 1280u);
  EXPECT_EQ(e.grainList(), std::vector<uint32_t>{entryOf(12, 1)});
}

TEST_F(GrainList, ClearCellsKeepsGrains) {
  TestEngine e({"#m.", "#n#"});
  // A bare background, so that clearing has to reach the high nibble as well as walls and grains.
  e.admin.cells[2] = 0xA0;
  e.admin.clearCells();
  EXPECT_EQ(e.admin.grainCount, 2);
  for (uint8_t c : e.grid()) EXPECT_EQ(c, 0);
}

// Width and height are set while cells stays null, so the missing grid itself must stop each call.
TEST_F(GrainList, WithoutGridNothingChanges) {
  TestEngine e;
  e.admin.width = 8;
  e.admin.height = 4;
  e.admin.deleteGrains(0, 0, 8, 4);
  e.admin.clearCells();
  e.admin.step();
  EXPECT_EQ(TolpAdmin::randA, 257u) << "a step without a grid draws nothing";
  EXPECT_EQ(e.admin.holeTimer, 590) << "and runs no hole cycle";
}

// An empty cell takes its colour from the background nibble, so 0x10 matches foreground 1 at 0x01.
// Colours have blue in the higher byte and red in the lowest, and the top byte is 2 in all 256
// entries.
TEST_F(GrainList, DefaultColours) {
  TestEngine e;
  const TColor* c = e.admin.colours;
  EXPECT_EQ(c[0x00], 0x02000000u);
  EXPECT_EQ(c[0x80], 0x02000000u);
  for (int i : {0x01, 0x10, 0x11, 0x81}) EXPECT_EQ(c[i], 0x02FF0000u) << i;
  EXPECT_EQ(c[0xFF], 0x027F7F7Fu);
  EXPECT_EQ(c[0x7C], 0x02007F00u);
  EXPECT_EQ(c[0x02], 0x020000FFu);  // red
  EXPECT_EQ(c[0x04], 0x0200FF00u);  // green
  EXPECT_EQ(c[0x70], 0x02FFFFFFu);  // background 7 on an empty cell: white
  for (int i = 0; i < 256; ++i) EXPECT_EQ(c[i] >> 24, 2u) << i;
}

TEST_F(GrainList, SaverLookOverTheDefaultColours) {
  TestEngine e;
  TColor before[256];
  std::copy(std::begin(e.admin.colours), std::end(e.admin.colours), before);
  applySaverLook(e.admin.colours);
  // Grey walls and white, grey, cyan and blue grains on every background;
  // black and dark blue behind empty cells of backgrounds 0 and 1.
  const std::map<int, TColor> foreground = {
      {1, 0x808080}, {12, 0xFFFFFF}, {13, 0x808080}, {14, 0xFFFF00}, {15, 0xFF0000}};
  for (int i = 0; i < 256; ++i) {
    // The low nibble picks the foreground column, which wins over the background. The new colours
    // have a top byte of 0 where the defaults have 2, so even black at 0x00 shows whether it was
    // replaced.
    const auto column = foreground.find(i & 15);
    const TColor expected = column != foreground.end() ? column->second
                            : i == 0x00                ? 0x000000
                            : i == 0x10                ? 0xFF0000
                                                       : before[i];
    EXPECT_EQ(e.admin.colours[i], expected) << i;
  }
}

}  // namespace
