// Direction codes, rule templates and move-table operations.
#include <gtest/gtest.h>

#include "GridPicture.h"

namespace {

TEST(Rules, DirectionCodesAndBits) {
  struct Case {
    int32_t value, code, bit;
  };
  const Case cases[] = {{0, 0, 0},   {1, 1, 1},   {2, 2, 2},   {3, 3, 4},   {4, 4, 8},   {5, 0, 0},
                        {7, 0, 0},   {-1, 0, 0},  {'U', 1, 1}, {'L', 2, 2}, {'R', 3, 4}, {'D', 4, 8},
                        {'X', 0, 0}, {'u', 0, 0}, {'d', 0, 0}, {' ', 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(TolpAdmin::directionCode(c.value), c.code) << c.value;
    EXPECT_EQ(TolpAdmin::directionBit(c.value), c.bit) << c.value;
  }
}

TEST(Rules, TemplatesNeverMoveIntoAnOccupiedSide) {
  TestEngine e;
  for (int k = 0; k < 5; ++k)
    for (int state = 0; state < 16; ++state)
      for (int nibble = 0; nibble < 16; ++nibble) {
        const char letter = e.admin.templates[k][state * 16 + nibble];
        ASSERT_TRUE(letter == 'U' || letter == 'L' || letter == 'R' || letter == 'D' || letter == 'X');
        EXPECT_EQ(TolpAdmin::directionBit(letter) & state, 0) << "template " << k << " state " << state;
      }
}

TEST(Rules, TemplateRowsSpotChecks) {
  TestEngine e;
  auto row = [&](int k, int state) { return std::string(&e.admin.templates[k][16 * state], 16); };
  EXPECT_EQ(row(0, 14), "XXXXXXXUUUUUUUUU");
  EXPECT_EQ(row(1, 8), "RLXXXXXXXXXXXXXX");
  EXPECT_EQ(row(2, 0), "DDDDDDDDDURRRLLL");
  EXPECT_EQ(row(3, 14), "UUUUUUUUUUUUUUUU");
  EXPECT_EQ(row(4, 6), "XXXXXXXXXXXXXXXU");
  EXPECT_EQ(row(4, 13), "LXXXXXXXXXXXXXXX");
  // Template 3 equals template 0 but for the row with the floor and both sides taken.
  for (int state = 0; state < 16; ++state)
    if (state != 14) {
      EXPECT_EQ(row(3, state), row(0, state)) << state;
    }
}

TEST(Rules, LoadTemplateTwo) {
  TestEngine e;
  e.admin.loadTemplate(5, e.admin.templates[2]);
  EXPECT_EQ(e.admin.getMove(5, 0, 9), 1);
  EXPECT_EQ(e.admin.getMove(5, 0, 15), 2);
  EXPECT_EQ(e.admin.getMove(5, 8, 12), 1);
  EXPECT_EQ(e.admin.getMove(4, 0, 9), 4) << "other types keep their tables";
}

TEST(Rules, SetMoveRefusesOccupiedSides) {
  TestEngine e;
  TolpAdmin& a = e.admin;
  struct Case {
    int32_t state, nibble;
    TMoveDirection direction;
    int32_t stored;  // -1: entry unchanged
  };
  const Case cases[] = {
      {8, 0, 'D', -1}, {15, 0, 'X', 0}, {14, 3, 'U', 1}, {0, 4, 7, 0},
      {0, 5, 3, 3},    {4, 6, 'R', -1}, {4, 7, 'L', 2},  {0, 8, 'u', 0},
  };
  for (const Case& c : cases) {
    a.loadTemplate(12, a.templates[0]);
    const int32_t before = a.getMove(12, c.state, c.nibble);
    a.setMove(12, c.state, c.nibble, c.direction);
    EXPECT_EQ(a.getMove(12, c.state, c.nibble), c.stored < 0 ? before : c.stored)
        << "state " << c.state << " direction " << int{c.direction};
  }
}

TEST(Rules, CopyMove) {
  TestEngine e;
  TolpAdmin& a = e.admin;
  a.loadTemplate(7, a.templates[4]);
  a.copyMove(9, 7);
  for (int n = 0; n < 256; ++n) ASSERT_EQ(a.moves[9][n], a.moves[7][n]);
  a.copyMove(7, 7);
  for (int n = 0; n < 256; ++n) ASSERT_EQ(a.moves[7][n], TolpAdmin::directionCode(a.templates[4][n]));
}

}  // namespace
