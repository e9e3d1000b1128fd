// The grain loop of the step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <utility>

#include "GridPicture.h"

namespace {

class Step : public ::testing::Test {
protected:
  void SetUp() override { resetGenerator(); }
};

// Sets the generator so that the next draw leaves `nibble` in bits 16..19 of randA.
void nextNibbleIs(uint32_t nibble) {
  TolpAdmin::randA = 0;
  TolpAdmin::randB = nibble << 16;
}

TEST_F(Step, WorkedExample) {
  TestEngine e(112, 192);
  TolpAdmin& a = e.admin;
  a.openHole = 0;
  a.loadTemplate(14, a.templates[3]);
  e.cell(4, 10) = 0x01;  // wall on the left
  e.cell(6, 10) = 0x20;  // empty, background 2
  e.cell(5, 11) = 0x0C;  // a type-12 grain below (not listed)
  e.cell(5, 10) = 0x30;
  a.addGrain(14, 1125);
  EXPECT_EQ(a.grains[0], 0x0E000465u);
  EXPECT_EQ(e.cell(5, 10), 0x3E);
  nextNibbleIs(5);
  a.step();
  EXPECT_EQ(e.cell(5, 10), 0x30);
  EXPECT_EQ(e.cell(6, 10), 0x2E);
  EXPECT_EQ(a.grains[0], 234882150u);
  for (uint32_t nibble : {14u, 15u}) {
    a.grains[0] = 0x0E000465u;
    e.cell(5, 10) = 0x3E;
    e.cell(6, 10) = 0x20;
    nextNibbleIs(nibble);
    a.step();
    EXPECT_EQ(a.grains[0], 0x0E000465u) << "X for nibble " << nibble;
    EXPECT_EQ(e.cell(5, 10), 0x3E);
    EXPECT_EQ(e.cell(6, 10), 0x20);
  }
}

TEST_F(Step, FreeGrainAlwaysFallsUnderTemplateZero) {
  for (uint32_t nibble = 0; nibble < 16; ++nibble) {
    TestEngine e({"....", ".m..", "....", "...."});
    e.admin.openHole = 0;
    nextNibbleIs(nibble);
    e.admin.step();
    EXPECT_EQ(e.picture(), (std::vector<std::string>{"....", "....", ".m..", "...."})) << nibble;
  }
}

TEST_F(Step, WalledInGrainStaysButDraws) {
  for (int k = 0; k < 5; ++k) {
    TestEngine e({"#####", "##m##", "#####", "#####"});
    e.admin.openHole = 0;
    e.admin.loadTemplate(12, e.admin.templates[k]);
    resetGenerator();
    for (int i = 0; i < 20; ++i) e.admin.step();
    EXPECT_EQ(e.admin.grains[0], entryOf(12, 7)) << "template " << k;
    uint32_t a = 257, b = 1023;
    for (int i = 0; i < 20; ++i) a += b, b += a;
    EXPECT_EQ(TolpAdmin::randA, a) << "twenty draws, one per step";
  }
}

TEST_F(Step, EmptyListDrawsNothingButRunsHoleCycle) {
  TestEngine e(8, 8);
  e.admin.step();
  EXPECT_EQ(TolpAdmin::randA, 257u);
  EXPECT_EQ(e.admin.holeTimer, 591);
}

TEST_F(Step, WrapsBetweenBottomAndTop) {
  struct Case {
    int32_t from, expectedTo;
    uint32_t nibble;
    int32_t type;  // template 0 falls with D; template 3 rises with U when floor and sides are taken
  };
  // 112 x 192: bottom limit 112 * 190 = 21280, top limit 224.
  const Case cases[] = {
      {21285, 229, 0, 0},                  // column 5 of row 190 falls to row 2
      {21280, 21392, 0, 0},                // column 0 of row 190 does not wrap
      {191 * 112 + 9, 2 * 112 + 9, 0, 0},  // last row falls to row 2
  };
  for (const Case& c : cases) {
    TestEngine e(112, 192);
    e.admin.openHole = 0;
    e.admin.addGrain(static_cast<uint8_t>(12), c.from);
    nextNibbleIs(c.nibble);
    e.admin.step();
    EXPECT_EQ(e.admin.grains[0] & 0xFFFFFF, static_cast<uint32_t>(c.expectedTo)) << c.from;
    EXPECT_EQ(e.grid()[c.expectedTo], 12) << c.from;
  }
  // Column 7 of row 1 looks up at row 190: with floor and sides taken, template 3 rises there.
  TestEngine e(112, 192);
  e.admin.openHole = 0;
  e.admin.loadTemplate(14, e.admin.templates[3]);
  e.admin.cells[118] = e.admin.cells[120] = e.admin.cells[231] = 1;
  e.admin.addGrain(14, 119);
  nextNibbleIs(0);
  e.admin.step();
  EXPECT_EQ(e.admin.grains[0], entryOf(14, 21287));
  // Filling that wrapped up cell makes it count as occupied: state 15, stay.
  e.admin.grains[0] = entryOf(14, 119);
  e.admin.cells[119] = 14;
  nextNibbleIs(0);
  e.admin.step();
  EXPECT_EQ(e.admin.grains[0], entryOf(14, 119));
}

TEST_F(Step, RightFromLastColumnChangesRow) {
  TestEngine e({"....", "...m", ".###"});
  e.admin.openHole = 0;
  for (int n = 0; n < 256; ++n) e.admin.moves[12][n] = 3;
  e.admin.step();
  EXPECT_EQ(e.admin.grains[0], entryOf(12, 8));
  EXPECT_EQ(e.picture(), (std::vector<std::string>{"....", "....", "m###"}));
}

TEST_F(Step, PaintedCellKeepsWhatWasPainted) {
  TestEngine e({"....", ".m..", "....", "...."});
  e.admin.openHole = 0;
  e.cell(1, 1) = 0x51;  // painted with wall
  e.admin.step();
  EXPECT_EQ(e.cell(1, 1), 0x51);
  EXPECT_EQ(e.cell(1, 2), 0x0C);

  TestEngine f({"....", ".m..", "....", "...."});
  f.admin.openHole = 0;
  f.cell(1, 1) = 0x0D;  // a type-13 grain written over the type-12 one
  f.admin.step();
  EXPECT_EQ(f.cell(1, 1), 0x0D);
  EXPECT_EQ(f.cell(1, 2), 0x0C);
}

TEST_F(Step, GrainInClearedCellReappearsWhereItMoves) {
  TestEngine e({"....", ".m..", "....", "...."});
  e.admin.openHole = 0;
  e.admin.clearCells();
  e.admin.step();
  EXPECT_EQ(e.cell(1, 1), 0);
  EXPECT_EQ(e.cell(1, 2), 12);
}

TEST_F(Step, OutOfRangeEntriesAndGridEdges) {
  // Move codes outside 0..4 stay; the neighbours beyond cell 0 and the last cell count as occupied.
  TestEngine e({"m..", "...", "..n"});
  e.admin.openHole = 0;
  for (int n = 0; n < 256; ++n) {
    e.admin.moves[12][n] = (n >> 4) & 2 ? 7 : 2;  // left when the left side is free, else code 7
    e.admin.moves[13][n] = (n >> 4) & 4 ? -3 : 3;
  }
  for (int i = 0; i < 5; ++i) e.admin.step();
  EXPECT_EQ(e.grainList(), (std::vector<uint32_t>{entryOf(12, 0), entryOf(13, 8)}));
}

TEST_F(Step, GridsOfFewerThanThreeRowsDoNotWrap) {
  TestEngine e({"m.", ".."});
  e.admin.openHole = 0;
  for (int i = 0; i < 10; ++i) e.admin.step();
  EXPECT_EQ(e.admin.grains[0], entryOf(12, 2));
  TestEngine one({"m...n"});
  one.admin.openHole = 0;
  for (int i = 0; i < 50; ++i) {
    one.admin.step();
    for (uint32_t g : one.grainList()) ASSERT_LT(g & 0xFFFFFF, 5u);
  }
}

// The step keeps its own form of the move tables; every writer of the tables
// must reach it, also once the step has used the old ones. The grain lies
// where the step takes its plain path, which works from that form.
TEST_F(Step, FollowsEveryWriterOfTheMoveTables) {
  const std::string allRight(256, 'R');
  const std::pair<const char*, std::function<void(TolpAdmin&)>> writers[] = {
      {"loadTemplate", [&](TolpAdmin& a) { a.loadTemplate(12, allRight.c_str()); }},
      {"setMove",
       [](TolpAdmin& a) {
         for (int nibble = 0; nibble < 16; ++nibble) a.setMove(12, 0, nibble, 'R');
       }},
      {"copyMove", [](TolpAdmin& a) { a.copyMove(12, 13); }},
      {"movesChanged",
       [](TolpAdmin& a) {
         std::fill(a.moves[12], a.moves[12] + 256, 3);
         a.movesChanged();
       }},
  };
  for (const auto& [name, write] : writers) {
    TestEngine e(
        {"........", "........", "........", "...m....", "........", "........", "........", "........"});
    e.admin.openHole = 0;
    e.admin.loadTemplate(13, allRight.c_str());
    e.admin.step();
    ASSERT_EQ(e.admin.grains[0], entryOf(12, 8 * 4 + 3)) << "falls by template 0";
    write(e.admin);
    e.admin.step();
    EXPECT_EQ(e.admin.grains[0], entryOf(12, 8 * 4 + 4)) << name;
  }
}

// A plain reading of the grain loop, kept independent of the engine's code,
// to compare whole runs against. Positions at or beyond 2^24 cells cannot be
// encoded and count as outside the grid, like the ends of the grid; an
// entry outside the grid stays where it is but draws.
struct Model {
  int32_t w, h;
  std::vector<uint8_t> cells;
  std::vector<uint32_t> grains;
  int32_t moves[16][256];
  uint32_t a, b;

  static Model of(const TestEngine& e) {
    Model m{e.admin.width, e.admin.height, e.grid(), e.grainList(), {}, TolpAdmin::randA, TolpAdmin::randB};
    std::copy(&e.admin.moves[0][0], &e.admin.moves[0][0] + 16 * 256, &m.moves[0][0]);
    return m;
  }

  void step() {
    const int64_t n = std::min(int64_t{w} * h, int64_t{1} << 24);
    const int64_t bottom = int64_t{w} * (h - 2), top = 2 * int64_t{w};
    auto occupied = [&](int64_t q) { return q < 0 || q >= n || (cells[q] & 15) != 0; };
    for (uint32_t& g : grains) {
      const int t = (g >> 24) & 15;
      const int64_t p = g & 0xFFFFFF;
      if (p >= n) {
        a += b;
        b += a;
        continue;
      }
      const int own = cells[p] & 15;
      int64_t up = p - w, left = p - 1, right = p + 1, down = p + w;
      if (h >= 3) {
        if (p > bottom)
          down = p % w + 2 * w;
        else if (p < top)
          up = p % w + int64_t{w} * (h - 2);
      }
      const int state = occupied(up) * 1 + occupied(left) * 2 + occupied(right) * 4 + occupied(down) * 8;
      a += b;
      b += a;
      const int d = moves[t][state * 16 + ((a >> 16) & 15)];
      const int64_t target = d == 1 ? up : d == 2 ? left : d == 3 ? right : d == 4 ? down : p;
      if (target == p || target < 0 || target >= n) continue;
      if (own == t) cells[p] &= 0xF0;
      cells[target] = static_cast<uint8_t>((cells[target] & 0xF0) | t);
      g = (g & 0xFF000000u) | static_cast<uint32_t>(target);
    }
  }
};

::testing::AssertionResult sameAsModel(const TestEngine& e, const Model& m) {
  if (e.grid() != m.cells) {
    size_t i = 0;
    while (e.grid()[i] == m.cells[i]) ++i;
    return ::testing::AssertionFailure()
           << "cell " << i << " is " << int{e.grid()[i]} << ", model has " << int{m.cells[i]};
  }
  if (e.grainList() != m.grains) return ::testing::AssertionFailure() << "grain lists differ";
  if (TolpAdmin::randA != m.a || TolpAdmin::randB != m.b)
    return ::testing::AssertionFailure() << "generators differ";
  return ::testing::AssertionSuccess();
}

TEST_F(Step, MatchesPlainModelOnRandomScenes) {
  std::mt19937 random(1234);
  for (int scene = 0; scene < 40; ++scene) {
    const int32_t w = 2 + static_cast<int32_t>(random() % 40), h = 1 + static_cast<int32_t>(random() % 40);
    TestEngine e(w, h);
    TolpAdmin& a = e.admin;
    a.openHole = 0;
    for (uint8_t& c : e.cells()) c = random() % 4 == 0 ? static_cast<uint8_t>(random() & 0xF1) : 0;
    for (int t = 0; t < 16; ++t) {
      a.loadTemplate(t, a.templates[random() % 5]);
      if (scene % 3 == 0)  // raw tables may point into occupied sides
        for (int n = 0; n < 256; ++n) a.moves[t][n] = static_cast<int32_t>(random() % 5);
    }
    const int grains = static_cast<int>(random() % (w * h));
    for (int i = 0; i < grains; ++i)
      a.addGrain(static_cast<uint8_t>(random() % 16), static_cast<int32_t>(random() % (w * h)));
    TolpAdmin::randA = static_cast<uint32_t>(random());
    TolpAdmin::randB = static_cast<uint32_t>(random());

    Model m = Model::of(e);
    for (int s = 0; s < 200; ++s) {
      a.step();
      m.step();
    }
    ASSERT_EQ(e.grid(), m.cells) << "scene " << scene << " " << w << "x" << h;
    ASSERT_EQ(e.grainList(), m.grains) << "scene " << scene;
    ASSERT_EQ(TolpAdmin::randA, m.a);
    ASSERT_EQ(TolpAdmin::randB, m.b);
  }
}

// The default scene through pours and settles: the barrier is cut and
// closed on both sides alike (the engine's own hole cycle is off), so that
// runs of falling and of resting grains both come up.
TEST_F(Step, MatchesPlainModelOnDefaultScene) {
  TestEngine e(112, 192);
  TolpAdmin& a = e.admin;
  a.buildScene();
  a.openHole = 0;
  Model m = Model::of(e);
  const size_t barrier = static_cast<size_t>(a.wallRow) * a.width;
  for (int s = 1; s <= 2400; ++s) {
    a.step();
    m.step();
    if (s % 400 == 0) {
      if (s % 800 == 400)
        a.openHoles(static_cast<uint32_t>(1 + s / 800));  // wide patterns 1 to 3 draw nothing
      else
        a.paintLine(1, a.wallRow, a.width - 1, a.wallRow, 1, 1, 0xF0);
      std::copy(e.grid().begin() + barrier, e.grid().begin() + barrier + a.width, m.cells.begin() + barrier);
    }
    if (s % 200 == 0) {
      ASSERT_TRUE(sameAsModel(e, m)) << "step " << s;
    }
  }
}

// Small and odd grids with everything a scene file or the canvas can bring:
// raw move tables that point into occupied cells, codes outside 0..4,
// tables changed between steps, entries outside the grid or with spare type
// bits set, cells painted over. The last grid is packed so tight that few
// grains can move, the others leave room to flow.
TEST_F(Step, MatchesPlainModelOnOddGrids) {
  struct Grid {
    int32_t w, h;
    int grainsPer10Cells;
    int movingPercent;  // of the entries of a raw move table
  };
  const Grid grids[] = {{1, 12, 5, 60}, {2, 9, 5, 60},   {3, 7, 5, 60},  {5, 1, 5, 60},
                        {1, 1, 5, 60},  {7, 2, 5, 60},   {4, 3, 5, 60},  {9, 4, 5, 60},
                        {6, 5, 5, 60},  {37, 29, 5, 60}, {64, 6, 5, 60}, {64, 48, 10, 6}};
  const int32_t strangeCodes[] = {-1, 5, 7, 82, 1000, INT32_MIN, INT32_MAX};
  std::mt19937 random(99);
  auto pick = [&random](int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); };
  for (const Grid& g : grids) {
    auto rawTable = [&](int32_t* table) {
      for (int n = 0; n < 256; ++n)
        table[n] = pick(100) >= g.movingPercent ? 0 : pick(8) == 0 ? strangeCodes[pick(7)] : 1 + pick(4);
    };
    const int32_t cells = g.w * g.h;
    TestEngine e(g.w, g.h);
    TolpAdmin& a = e.admin;
    a.openHole = 0;
    for (uint8_t& c : e.cells()) c = static_cast<uint8_t>((pick(3) == 0 ? 1 : 0) | (random() & 0xF0));
    for (int t = 0; t < 16; ++t) {
      if (t % 2 == 0)
        rawTable(a.moves[t]);
      else
        a.loadTemplate(t, a.templates[pick(5)]);
    }
    for (int i = 0; i < cells * g.grainsPer10Cells / 10 + 1; ++i)
      a.addGrain(static_cast<uint8_t>(pick(16)), pick(cells));
    a.grains[0] = entryOf(3, static_cast<uint32_t>(cells + pick(5)));  // outside the grid
    a.grains[a.grainCount / 2] |= 0x50000000u;                         // spare type bits
    TolpAdmin::randA = static_cast<uint32_t>(random());
    TolpAdmin::randB = static_cast<uint32_t>(random());
    Model m = Model::of(e);
    for (int s = 1; s <= 1500; ++s) {
      a.step();
      m.step();
      if (s % 100 == 0) {
        const int t = pick(16);
        rawTable(a.moves[t]);
        a.movesChanged();
        std::copy(a.moves[t], a.moves[t] + 256, m.moves[t]);
        ASSERT_TRUE(sameAsModel(e, m)) << g.w << "x" << g.h << " step " << s;
      }
    }
  }
}

// A large resting pile, so that most runs of the list skip the writes of
// resting grains, and among its last grains some whose cells were painted
// over or cleared while they are about to fall: each must fall by the rule
// (the paint stays) and the draws must stay in step.
TEST_F(Step, MatchesPlainModelWhenPaintedGrainsFallFromARestingPile) {
  TestEngine e(64, 64);
  TolpAdmin& a = e.admin;
  a.openHole = 0;
  for (int t = 2; t <= 4; ++t) a.loadTemplate(t, a.templates[t - 2]);
  for (int32_t y = 2; y <= 40; ++y)
    for (int32_t x = 0; x < 64; ++x) a.addGrainAt(static_cast<uint8_t>(2 + (x + y) % 3), x, y);
  std::mt19937 random(5);
  for (int i = 0; i < 40; ++i) {
    const int32_t x = static_cast<int32_t>(random() % 64), y = 38 + static_cast<int32_t>(random() % 3);
    e.cell(x, y) = static_cast<uint8_t>(i % 4 == 0 ? 0x30 : 0x37);
  }
  Model m = Model::of(e);
  for (int s = 1; s <= 30; ++s) {
    a.step();
    m.step();
    ASSERT_TRUE(sameAsModel(e, m)) << "step " << s;
  }
}

// The step keeps what it works out from the move tables for the grid's
// width: a grid remade at another width under the same tables must step by
// the new width.
TEST_F(Step, MatchesPlainModelAfterTheGridIsRemade) {
  TestEngine e(112, 192);
  TolpAdmin& a = e.admin;
  const int32_t sizes[][2] = {{112, 192}, {120, 192}, {64, 300}, {112, 192}};
  for (const auto& size : sizes) {
    a.width = size[0];
    a.height = size[1];
    e.setSize();
    a.resetGrains();
    a.buildScene();
    a.openHole = 0;
    Model m = Model::of(e);
    for (int s = 0; s < 60; ++s) {
      a.step();
      m.step();
    }
    ASSERT_TRUE(sameAsModel(e, m)) << size[0] << "x" << size[1];
  }
}

// Grids beyond 2^24 cells: positions from 2^24 on cannot be encoded, count
// as occupied and are never written.
TEST_F(Step, MatchesPlainModelBeyondEncodablePositions) {
  const int32_t w = 4097, h = 4097;  // 16 785 409 cells
  TestEngine e(w, h);
  TolpAdmin& a = e.admin;
  a.openHole = 0;
  std::mt19937 random(7);
  for (int t = 0; t < 16; ++t)
    for (int n = 0; n < 256; ++n) a.moves[t][n] = static_cast<int32_t>(random() % 5);
  const int32_t lastRow = (TolpAdmin::kMaxCells - 1) / w;  // holds the last encodable position
  for (int32_t row : {0, 1, 2, lastRow - 2, lastRow - 1, lastRow})
    for (int32_t x = 0; x < w; x += 1 + static_cast<int32_t>(random() % 40))
      a.addGrainAt(static_cast<uint8_t>(2 + random() % 14), x, row);
  for (int i = 0; i < 20; ++i) a.addGrain(12, TolpAdmin::kMaxCells - 1 - i);
  Model m = Model::of(e);
  for (int s = 0; s < 60; ++s) {
    a.step();
    m.step();
  }
  ASSERT_TRUE(sameAsModel(e, m));
  EXPECT_TRUE(
      std::all_of(e.grid().begin() + TolpAdmin::kMaxCells, e.grid().end(), [](uint8_t c) { return c == 0; }));
}

}  // namespace
