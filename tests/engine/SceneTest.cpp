// The default scene, the hole patterns and the hole cycle.
#include <gtest/gtest.h>

#include <set>

#include "GridPicture.h"

namespace {

// Resets the generator before each test, because randA and randB are static and would carry one
// test's draws into the next.
class Scene : public ::testing::Test {
protected:
  void SetUp() override { resetGenerator(); }
};

struct SceneFigures {
  // Grains fill the columns between the side walls from firstGrainRow up to the barrier: 110 * 20
  // = 2200 at width 112, 238 * 27 = 6426 at width 240.
  int32_t width, height, wallRow, grains, firstGrainRow;
};

TEST_F(Scene, GrainLayerAndBarrier) {
  for (const SceneFigures& f : {SceneFigures{112, 192, 24, 2200, 4}, SceneFigures{240, 260, 32, 6426, 5}}) {
    // The generator outlives the engine of the previous size, so without this reset the shuffle
    // check below could pass on old draws.
    resetGenerator();
    TestEngine e(f.width, f.height);
    e.admin.buildScene();
    EXPECT_EQ(e.admin.wallRow, f.wallRow);
    ASSERT_EQ(e.admin.grainCount, f.grains);
    std::set<uint32_t> positions;
    for (uint32_t g : e.grainList()) {
      // An entry holds the type in its top 8 bits and the cell index in the low 24: at width 112,
      // index 449 is column 1 of row 4.
      const uint32_t p = g & 0xFFFFFF, x = p % f.width, y = p / f.width, t = g >> 24;
      EXPECT_TRUE(y >= uint32_t(f.firstGrainRow) && y < uint32_t(f.wallRow) && x >= 1 &&
                  x <= uint32_t(f.width - 2))
          << x << "," << y;
      EXPECT_EQ(e.grid()[p], t) << "each cell shows its grain";
      positions.insert(p);
    }
    EXPECT_EQ(positions.size(), size_t(f.grains)) << "one grain per cell";
    for (int32_t x = 0; x < f.width; ++x) EXPECT_EQ(e.cell(x, f.wallRow), 1) << "barrier column " << x;
    EXPECT_EQ(TolpAdmin::randA != 257u, true) << "the list was shuffled";
  }
}

TEST_F(Scene, FillOrderTypesShowInTheCells) {
  TestEngine e(112, 192);
  e.admin.buildScene();
  const uint8_t expected[] = {15, 13, 14, 12, 14, 12, 14, 12, 15, 13};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(e.cell(1 + i, 4), expected[i]) << i;
  // Row 5 continues the sequence: 110 grains per row, 110 mod 8 = 6.
  EXPECT_EQ(e.cell(1, 5), 14);
  EXPECT_EQ(e.cell(2, 5), 12);
  EXPECT_EQ(e.cell(3, 5), 15);
}

TEST_F(Scene, ShuffledListIsAPermutationOfTheFill) {
  TestEngine e(112, 192);
  e.admin.buildScene();
  std::vector<uint32_t> sorted = e.grainList();
  std::sort(sorted.begin(), sorted.end(),
            [](uint32_t a, uint32_t b) { return (a & 0xFFFFFF) < (b & 0xFFFFFF); });
  const uint8_t types[8] = {15, 13, 14, 12, 14, 12, 14, 12};
  for (size_t n = 0; n < sorted.size(); ++n) {
    // The fill puts 110 grains in a row: n = 110 gives column 1 of row 5 and types[110 % 8], which
    // is 14.
    const uint32_t y = 4 + static_cast<uint32_t>(n / 110), x = 1 + static_cast<uint32_t>(n % 110);
    ASSERT_EQ(sorted[n], entryOf(types[n % 8], y * 112 + x)) << n;
  }
}

TEST_F(Scene, LandscapeAtReferenceSize) {
  TestEngine e(112, 192);
  e.admin.buildScene();
  auto wall = [&](int32_t x, int32_t y) { return e.cell(x, y) == 1; };
  for (int32_t y = 0; y < 192; ++y) EXPECT_TRUE(wall(0, y) && wall(111, y)) << "side walls, row " << y;
  for (int32_t x = 0; x < 112; ++x) EXPECT_TRUE(wall(x, 0) && wall(x, 191)) << "top and floor, column " << x;
  // Cup: its sides stand, its top row is open, its floor has a two-cell drain.
  for (int32_t y = 151; y <= 181; ++y) EXPECT_TRUE(wall(30, y) && wall(88, y)) << y;
  EXPECT_FALSE(wall(32, 181));
  EXPECT_FALSE(wall(33, 181));
  EXPECT_TRUE(wall(34, 181));
  EXPECT_TRUE(wall(31, 181));
  EXPECT_FALSE(wall(88, 150)) << "the cup's top opening reaches past its right side";
  // Funnel: a gap at columns 59 and 60 of row 163.
  EXPECT_TRUE(wall(58, 163));
  EXPECT_FALSE(wall(59, 163));
  EXPECT_FALSE(wall(60, 163));
  EXPECT_TRUE(wall(61, 163));
  // Roof peak, ramps and post.
  EXPECT_TRUE(wall(59, 128));
  EXPECT_TRUE(wall(0, 37) && wall(1, 37));
  EXPECT_TRUE(wall(100, 66) && wall(101, 66));
  for (uint8_t c : e.grid()) ASSERT_LT(c, 16) << "backgrounds stay 0";
}

// The expected places are the 112 by 192 ones scaled by integer division: the roof peak at (59,
// 128) goes to 59 * 240 / 112 = 126 and 128 * 260 / 192 = 173.
TEST_F(Scene, LandscapeScalesTo240By260) {
  TestEngine e(240, 260);
  e.admin.buildScene();
  auto wall = [&](int32_t x, int32_t y) { return e.cell(x, y) == 1; };
  for (int32_t y = 204; y <= 245; ++y) EXPECT_TRUE(wall(64, y) && wall(188, y)) << "cup sides " << y;
  for (int32_t x = 68; x < 72; ++x) EXPECT_FALSE(wall(x, 245)) << "drain " << x;
  EXPECT_TRUE(wall(72, 245));
  EXPECT_FALSE(wall(191, 203)) << "the cup's top is open up to column 191";
  EXPECT_TRUE(wall(126, 173)) << "roof peak";
  EXPECT_TRUE(wall(214, 89) && wall(215, 89)) << "post top, two cells wide";
  EXPECT_TRUE(wall(100, 189) && wall(152, 189) == false) << "roof ends: start stamped, end not";
}

TEST_F(Scene, MoveTablesLoaded) {
  TestEngine e(112, 192);
  TolpAdmin& a = e.admin;
  // Gives each type template 2 first, so a table that buildScene fails to reload shows up wherever
  // its own template differs from template 2.
  for (int t = 0; t < 16; ++t) a.loadTemplate(t, a.templates[2]);
  a.buildScene();
  const int expected[16] = {0, 1, 2, 3, 4, 2, 2, 2, 2, 2, 2, 2, 0, 0, 3, 3};
  for (int t = 0; t < 16; ++t)
    for (int n = 0; n < 256; ++n)
      ASSERT_EQ(a.moves[t][n], TolpAdmin::directionCode(a.templates[expected[t]][n])) << "type " << t;
}

TEST_F(Scene, RebuildKeepsCapacityAndCycle) {
  TestEngine e(112, 192);
  e.admin.buildScene();
  e.admin.holeTimer = 77;
  e.admin.holeCountdown = 3;
  const int32_t capacity = e.admin.grainCapacity;
  e.admin.buildScene();
  EXPECT_EQ(e.admin.grainCount, 2200);
  EXPECT_EQ(e.admin.grainCapacity, capacity);
  EXPECT_EQ(e.admin.holeTimer, 77);
  EXPECT_EQ(e.admin.holeCountdown, 3);
}

TEST_F(Scene, WithoutGridNothingChanges) {
  TestEngine e;
  e.admin.width = 112;
  e.admin.height = 192;
  e.admin.wallRow = -7;
  e.admin.buildScene();
  EXPECT_EQ(e.admin.grainCount, 0);
  EXPECT_EQ(e.admin.wallRow, -7);
  // Entry 14 * 16 is state 14 (left, right and down occupied) with draw nibble 0. Template 3,
  // which a full build gives type 14, would rise there with code 1.
  EXPECT_EQ(e.admin.moves[14][14 * 16], 0) << "template 0's row 14 stays loaded";
  EXPECT_EQ(TolpAdmin::randA, 257u);
}

TEST_F(Scene, LowGridStartsGrainsInRowZero) {
  // The reference rows shrink with the height: the barrier from 24 to 24 * 40 / 192 = 5 and the
  // first grain row from 4 to 0, so 38 columns by 5 rows fill.
  TestEngine e(40, 40);
  e.admin.buildScene();
  EXPECT_EQ(e.admin.wallRow, 5);
  EXPECT_EQ(e.admin.grainCount, 38 * 5);
  EXPECT_EQ(e.cell(1, 0), 15) << "grains replace the top border";
  EXPECT_EQ(e.cell(0, 0), 1);
}

// Columns of the barrier row that a pattern clears.
std::vector<int32_t> cutColumns(int32_t width, uint32_t pattern, int16_t signedHigh = 0) {
  TestEngine e(width, 192);
  e.admin.buildScene();
  // With randA at 0, the first draw makes randA equal to randB, so signedHigh becomes the signed
  // upper half S that pattern 0 uses.
  TolpAdmin::randA = 0;
  TolpAdmin::randB = static_cast<uint32_t>(static_cast<uint16_t>(signedHigh)) << 16;
  e.admin.openHoles(pattern);
  std::vector<int32_t> cleared;
  for (int32_t x = 0; x < width; ++x)
    if (e.cell(x, 24) == 0) cleared.push_back(x);
  return cleared;
}

std::vector<int32_t> range(int32_t from, int32_t to) {
  std::vector<int32_t> v;
  for (int32_t x = from; x <= to; ++x) v.push_back(x);
  return v;
}

TEST_F(Scene, HolePatterns) {
  using V = std::vector<int32_t>;
  // Pattern 0 starts at column 27 and its extent follows S rem 4, which takes the sign of S: 0
  // clears two cells, 3 clears five, -1 clears one, and -3 turns the cut leftward to column 26.
  EXPECT_EQ(cutColumns(112, 0, 0), (V{27, 28}));
  EXPECT_EQ(cutColumns(112, 0, 3), (V{27, 28, 29, 30, 31}));
  EXPECT_EQ(cutColumns(112, 0, -3), (V{26, 27}));
  EXPECT_EQ(cutColumns(112, 0, -1), (V{27}));
  EXPECT_EQ(cutColumns(112, 0, 7), (V{27, 28, 29, 30, 31})) << "7 rem 4 is 3";
  EXPECT_EQ(cutColumns(112, 0, -32765), (V{27})) << "-32765 rem 4 is -1";
  EXPECT_EQ(cutColumns(240, 0, 0), range(57, 61));
  EXPECT_EQ(cutColumns(112, 1), range(4, 99));
  EXPECT_EQ(cutColumns(240, 1), range(8, 214));
  // The spacing of 10 scales to 10 * 240 / 112 = 21 and the start of 20 to 42, so the cuts at
  // width 240 fall on multiples of 21.
  EXPECT_EQ(cutColumns(112, 2), (V{20, 30, 40, 50, 60, 70, 80, 90, 100}));
  EXPECT_EQ(cutColumns(240, 2), (V{42, 63, 84, 105, 126, 147, 168, 189, 210}));
  EXPECT_EQ(cutColumns(112, 3), (V{20, 21, 40, 41, 60, 61, 80, 81, 100, 101}));
  EXPECT_EQ(cutColumns(240, 3), (V{42, 43, 84, 85, 126, 127, 168, 169, 210, 211}));
  EXPECT_EQ(cutColumns(112, 4), (V{20, 22, 34, 36, 48, 50, 62, 64, 76, 78, 90, 92}));
  EXPECT_EQ(cutColumns(240, 4), (V{42, 44, 72, 74, 102, 104, 132, 134, 162, 164, 192, 194, 222, 224}));
  EXPECT_EQ(cutColumns(112, 5), V{});
  EXPECT_EQ(cutColumns(112, 0xFFFFFFFFu), V{});
}

TEST_F(Scene, OnlyPatternZeroDraws) {
  TestEngine e(112, 192);
  e.admin.buildScene();
  for (uint32_t pattern : {1u, 2u, 3u, 4u, 5u}) {
    const uint32_t a = TolpAdmin::randA;
    e.admin.openHoles(pattern);
    EXPECT_EQ(TolpAdmin::randA, a) << pattern;
  }
  // A draw adds randB to randA and then the new randA to randB, modulo 2^32, so both values are
  // taken beforehand.
  const uint32_t a = TolpAdmin::randA, b = TolpAdmin::randB;
  e.admin.openHoles(0);
  EXPECT_EQ(TolpAdmin::randA, a + b);
}

// For the widths in the loop, returning at all is the check: a step of 0 would never end, so the
// cut columns are dropped.
TEST_F(Scene, NarrowGridsEndTheirPatternLoops) {
  // Below 12 cells the scaled spacing is 0; the loops step one cell instead.
  for (int32_t width = 1; width < 12; ++width)
    for (uint32_t pattern = 0; pattern <= 4; ++pattern) cutColumns(width, pattern);
  // Width 10 scales the start of 20 to 1 and the spacing of 10 to 0, which is taken as 1.
  EXPECT_EQ(cutColumns(10, 2), range(1, 9));
}

TEST_F(Scene, FirstOpeningIsWideOnTenthStep) {
  TestEngine e(112, 192);
  e.admin.buildScene();
  const std::vector<uint8_t> barrier(e.grid().begin() + 24 * 112, e.grid().begin() + 25 * 112);
  for (int i = 1; i <= 9; ++i) {
    e.admin.step();
    EXPECT_EQ(e.admin.holeTimer, 590 + i);
    EXPECT_EQ(e.admin.holeCountdown, 1);
  }
  EXPECT_EQ(std::vector<uint8_t>(e.grid().begin() + 24 * 112, e.grid().begin() + 25 * 112), barrier);
  e.admin.step();
  // Countdown 1 marks a wide opening, which sets it to 4; the narrow ones then count it down.
  EXPECT_EQ(e.admin.holeCountdown, 4);
  EXPECT_GE(e.admin.holeTimer, 600);
  EXPECT_LE(e.admin.holeTimer, 663);
  // The opening moves the timer on by 6 bits of randB, 0 to 63 steps, so the barrier stays open
  // for a varying time.
  EXPECT_EQ(e.admin.holeTimer, 600 + static_cast<int32_t>((TolpAdmin::randB >> 16) & 63));
  int cleared = 0;
  for (int32_t x = 0; x < 112; ++x) cleared += (e.cell(x, 24) & 0x0F) != 1;
  // Nine is the smallest wide cut at this width: pattern 2 clears 9 cells, pattern 3 clears 10,
  // pattern 4 clears 12 and pattern 1 clears 96.
  EXPECT_GE(cleared, 9) << "a wide pattern clears at least nine cells";
}

TEST_F(Scene, CycleTransitions) {
  TestEngine e(112, 192);
  e.admin.buildScene();
  TolpAdmin& a = e.admin;
  a.grainCount = 0;  // only the cycle is of interest here

  // Closing: the counter restarts at (S rem 100) - 50 and the barrier is wall again.
  a.openHoles(1);
  a.holeTimer = 1300;
  TolpAdmin::randA = 0xFF9C0000u;  // S = -100: rem 100 is 0
  TolpAdmin::randB = 0;
  a.step();
  // The remainder runs from -99 to 99, so the restart lies between -149 and 49 and the next
  // opening comes 551 to 749 steps later.
  EXPECT_EQ(a.holeTimer, -50);
  for (int32_t x = 0; x < 112; ++x) EXPECT_EQ(e.cell(x, 24), 1) << x;
  TolpAdmin::randA = 0xFF9D0000u;  // S = -99
  a.holeTimer = 1301;
  a.step();
  EXPECT_EQ(a.holeTimer, -149);
  TolpAdmin::randA = 0x7FFF0000u;  // S = 32767: rem 100 is 67
  a.holeTimer = 1400;
  a.step();
  EXPECT_EQ(a.holeTimer, 17);

  // Re-opening with pattern 0: one draw, countdown down by one, timer forward by bits 16..21 of randB.
  a.holeTimer = 599;
  a.holeCountdown = 3;
  TolpAdmin::randA = 0;
  // The draw turns 0 and 0x250000 into randA 0x250000 and randB 0x4A0000; the timer then moves on
  // by 0x4A & 63 = 10.
  TolpAdmin::randB = 0x00250000u;
  a.step();
  EXPECT_EQ(a.holeCountdown, 2);
  EXPECT_EQ(TolpAdmin::randA, 0x00250000u);
  EXPECT_EQ(TolpAdmin::randB, 0x004A0000u);
  EXPECT_EQ(a.holeTimer, 600 + 0x0A);
  EXPECT_EQ(e.cell(26, 24), 1);  // S = 0x25: r = 1, the cut runs from 27 to 30
  EXPECT_EQ(e.cell(29, 24), 0);
  EXPECT_EQ(e.cell(30, 24), 1);

  // Between the two thresholds nothing but the count happens.
  a.holeTimer = 900;
  a.step();
  EXPECT_EQ(a.holeTimer, 901);
}

TEST_F(Scene, FrozenCycleAndWideOpeningPatternFromRandA) {
  TestEngine e(112, 192);
  e.admin.buildScene();
  TolpAdmin& a = e.admin;
  a.grainCount = 0;
  a.openHole = 0;
  // Fifty steps would carry a running timer from 590 past 600, so an unchanged value shows that
  // openHole 0 halts the count.
  for (int i = 0; i < 50; ++i) a.step();
  EXPECT_EQ(a.holeTimer, 590);
  a.openHole = 1;
  a.holeTimer = 599;
  a.holeCountdown = 1;
  TolpAdmin::randA = 0x00010000u;  // bits 16,17 = 1: pattern 2
  TolpAdmin::randB = 0;
  a.step();
  EXPECT_EQ(a.holeCountdown, 4);
  EXPECT_EQ(a.holeTimer, 600);
  EXPECT_EQ(e.cell(20, 24), 0);
  EXPECT_EQ(e.cell(21, 24), 1);
  EXPECT_EQ(e.cell(30, 24), 0);
}

TEST_F(Scene, ExtremeCountersWrapWithoutOverflow) {
  TestEngine e(112, 192);
  e.admin.buildScene();
  e.admin.grainCount = 0;
  e.admin.holeTimer = INT32_MAX;
  e.admin.holeCountdown = INT32_MIN;
  e.admin.step();
  // A close would have left the timer between -149 and 49, so the lowest value shows that only the
  // count wrapped.
  EXPECT_EQ(e.admin.holeTimer, INT32_MIN);
}

TEST_F(Scene, LongRunKeepsInvariants) {
  TestEngine e(112, 192);
  TolpAdmin& a = e.admin;
  a.buildScene();
  int openings = 0, closings = 0;
  bool wasOpen = false;
  // Even slow cycles fit: with the first opening at step 10, about 700 steps open and at most 749
  // closed, the third opening comes by about step 2910.
  for (int s = 0; s < 4000; ++s) {
    a.step();
    ASSERT_EQ(a.grainCount, 2200);
    const bool open = a.holeTimer >= a.openAt;
    openings += open && !wasOpen;
    closings += !open && wasOpen;
    wasOpen = open;
    for (uint32_t g : e.grainList()) {
      const uint32_t p = g & 0xFFFFFF, x = p % 112;
      ASSERT_LT(p, 112u * 192u);
      ASSERT_TRUE(x != 0 && x != 111) << "a grain entered a side wall at step " << s;
    }
    for (int32_t y = 0; y < 192; ++y) ASSERT_TRUE(e.cell(0, y) == 1 && e.cell(111, y) == 1);
    // A grain caught in the row at closing must not erase the wall when it leaves; a grain clears
    // only a cell that still shows its own type.
    if (!open) {
      for (int32_t x = 0; x < 112; ++x) ASSERT_EQ(e.cell(x, 24), 1) << "closed barrier, step " << s;
    }
  }
  EXPECT_GE(openings, 3);
  EXPECT_GE(closings, 2);
}

}  // namespace
