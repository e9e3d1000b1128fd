// Direction codes, rule templates and move-table operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GridPicture.h"
#include "RuleTemplates.h"

namespace {

// A direction arrives either as a code from 1 to 4 or as one of the capital letters U, L, R, D.
// Anything else, lower case included, counts as 0, no move. The bit is 1 shifted left by code - 1,
// so R has code 3 and bit 4.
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

// The state is a mask of the taken sides in the same bits that directionBit returns. State 14 is 2
// + 4 + 8: left, right and down are taken, which leaves U or X as the permitted letters.
TEST(Rules, TemplatesNeverMoveIntoAnOccupiedSide) {
  TestEngine e;
  for (int k = 0; k < 5; ++k)
    for (int state = 0; state < 16; ++state)
      for (int nibble = 0; nibble < 16; ++nibble) {
        const char letter = e.admin.templates[k][state * 16 + nibble];
        // This has to come before the bit check: an unknown letter has bit 0 and would pass that
        // check in any state.
        ASSERT_TRUE(letter == 'U' || letter == 'L' || letter == 'R' || letter == 'D' || letter == 'X');
        EXPECT_EQ(TolpAdmin::directionBit(letter) & state, 0) << "template " << k << " state " << state;
      }
}

TEST(Rules, TemplateRowsSpotChecks) {
  TestEngine e;
  // A row is 16 letters with no terminator of its own inside the table, hence the explicit length.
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

// Every template's table is recognised as that template, and one entry off
// as none; the letters are the engine's own.
TEST(Rules, TableIsNamedByTheTemplateItEquals) {
  TestEngine e;
  for (int k = 0; k < kRuleTemplateCount; ++k) {
    for (int n = 0; n < 256; ++n) ASSERT_EQ(ruleTemplateLetter(k, n / 16, n % 16), e.admin.templates[k][n]);
    // The template holds letters while the move table holds codes; loadTemplate translates between
    // them.
    e.admin.loadTemplate(2, e.admin.templates[k]);
    EXPECT_EQ(ruleTemplateOfTable(e.admin.moves[2]), k);
    // A 4 becomes 0 and anything else becomes 4, so the entry is sure to change and still holds a
    // valid code.
    e.admin.moves[2][0] = e.admin.moves[2][0] == 4 ? 0 : 4;
    EXPECT_EQ(ruleTemplateOfTable(e.admin.moves[2]), -1) << k;
  }
}

#ifdef TOLP_DOCS_DIR
// docs/grain-rules.md shows the five templates row by row ("| state | neighbours | `letters` x 5 |");
// the document and the engine must agree on every letter.
TEST(Rules, TemplatesAreTheOnesDocumented) {
  std::ifstream doc(std::string(TOLP_DOCS_DIR) + "/grain-rules.md");
  ASSERT_TRUE(doc) << TOLP_DOCS_DIR;
  TestEngine e;
  std::vector<bool> seen(16, false);
  for (std::string line; std::getline(doc, line);) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    // The text after the last '|' yields no cell when it is empty, so a table row splits into
    // exactly eight cells: the leading empty one, state, neighbours and five templates.
    for (std::string cell; std::getline(row, cell, '|');) {
      // Spaces and backquotes are layout in the document, not part of the letters compared below.
      cell.erase(std::remove_if(cell.begin(), cell.end(), [](char c) { return c == ' ' || c == '`'; }),
                 cell.end());
      cells.push_back(cell);
    }
    // A leading empty cell before the first '|', then state, neighbours and five templates.
    if (cells.size() != 8 || cells[1].empty() ||
        cells[1].find_first_not_of("0123456789") != std::string::npos)
      continue;
    const int state = std::stoi(cells[1]);
    ASSERT_LT(state, 16) << line;
    seen[state] = true;
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(cells[3 + k], std::string(&e.admin.templates[k][16 * state], 16))
          << "template " << k << ", state " << state;
  }
  // Without this check a document whose rows no longer match the expected shape would be skipped
  // line by line and the test would pass.
  EXPECT_EQ(seen, std::vector<bool>(16, true)) << "every state has its row";
}
#endif

// Row 0 of template 2 is DDDDDDDDDURRRLLL, so entry 9 is U, code 1, and entry 15 is L, code 2.
TEST(Rules, LoadTemplateTwo) {
  TestEngine e;
  e.admin.loadTemplate(5, e.admin.templates[2]);
  EXPECT_EQ(e.admin.getMove(5, 0, 9), 1);
  EXPECT_EQ(e.admin.getMove(5, 0, 15), 2);
  EXPECT_EQ(e.admin.getMove(5, 8, 12), 1);
  EXPECT_EQ(e.admin.getMove(4, 0, 9), 4) << "other types keep their tables";
}

// A direction whose bit is set in the state leaves the old entry in place: D has bit 8 and is
// refused in states 8 and 15 alike. An unknown direction such as 7 or 'u' is not refused but
// stored as 0.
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
    // Reloading the table for each case keeps one case's stored move from becoming the next one's
    // starting value.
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
  // Copying a type onto itself must leave its table as it was.
  a.copyMove(7, 7);
  for (int n = 0; n < 256; ++n) ASSERT_EQ(a.moves[7][n], TolpAdmin::directionCode(a.templates[4][n]));
}

}  // namespace
