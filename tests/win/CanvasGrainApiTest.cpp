// The canvas's operations on cells, grains and move tables, and their range
// checks; before the first sizing there is no grid to touch.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"

namespace {

// A painted 240 x 260 canvas with an empty grid and no grains.
class CanvasGrainApi : public CanvasOnForm {
protected:
  // Painting comes first because the first paint makes the grid and fills it with the default
  // scene, which clear then empties. In the other order clear would find no grid and the scene
  // would still appear afterwards.
  CanvasGrainApi() {
    paint();
    canvas->clear();
  }

  // The row length 240 is fixed here, so (3, 4) is index 963. A reference is returned so that a
  // test can set a cell without going through the canvas.
  uint8_t& cell(int x, int y) { return in.admin().cells[240 * y + x]; }

  // Everything an operation could change.
  struct Snapshot {
    std::vector<uint8_t> cells;
    std::vector<uint32_t> grains;
    std::vector<int32_t> moves;
    bool shuffled;
    bool operator==(const Snapshot& o) const {
      return cells == o.cells && grains == o.grains && moves == o.moves && shuffled == o.shuffled;
    }
  };
  Snapshot snapshot() {
    const TolpAdmin& a = in.admin();
    Snapshot s;
    if (a.cells != nullptr) s.cells.assign(a.cells, a.cells + a.width * a.height);
    s.grains.assign(a.grains, a.grains + a.grainCount);
    s.moves.assign(&a.moves[0][0], &a.moves[0][0] + sizeof a.moves / sizeof a.moves[0][0]);
    s.shuffled = in.shuffled();
    return s;
  }
};

TEST_F(CanvasGrainApi, OperationsOutOfRangeChangeNothing) {
  // These become entries 0 and 1, which makes index 2 the first one past the end for setTolpInfo.
  canvas->addTolp(12, 5, 5);
  canvas->addTolp(13, 6, 5);
  // Set by hand so that a refused call which still cleared the flag would be noticed.
  in.shuffled() = true;
  struct Case {
    const char* what;
    std::function<void(TTolpCanvas*)> call;
  } cases[] = {
      {"addTolp type 16", [](TTolpCanvas* c) { c->addTolp(16, 10, 10); }},
      {"addTolp type -1", [](TTolpCanvas* c) { c->addTolp(-1, 10, 10); }},
      {"addTolp x = width", [](TTolpCanvas* c) { c->addTolp(12, 240, 10); }},
      {"addTolp x -1", [](TTolpCanvas* c) { c->addTolp(12, -1, 10); }},
      {"addTolp y = height", [](TTolpCanvas* c) { c->addTolp(12, 10, 260); }},
      {"setPixel x = width", [](TTolpCanvas* c) { c->setPixel(240, 0, 1, DrawDirect); }},
      {"setPixel y -1", [](TTolpCanvas* c) { c->setPixel(0, -1, 1, DrawDirect); }},
      {"setTolpInfo type 0", [](TTolpCanvas* c) { c->setTolpInfo(0, 0x00000007); }},
      {"setTolpInfo type 16", [](TTolpCanvas* c) { c->setTolpInfo(0, 0x10000007); }},
      {"setTolpInfo type 255", [](TTolpCanvas* c) { c->setTolpInfo(0, 0xFF000007); }},
      {"setTolpInfo outside the grid", [](TTolpCanvas* c) { c->setTolpInfo(0, 0x0C000000 | (240 * 260)); }},
      {"setTolpInfo index = count", [](TTolpCanvas* c) { c->setTolpInfo(2, 0x0C000007); }},
      {"setTolpInfo index -1", [](TTolpCanvas* c) { c->setTolpInfo(-1, 0x0C000007); }},
      {"setTolpMove type 16", [](TTolpCanvas* c) { c->setTolpMove(16, 0, 0, 1); }},
      {"setTolpMove state -1", [](TTolpCanvas* c) { c->setTolpMove(0, -1, 0, 1); }},
      {"setTolpMove nibble 16", [](TTolpCanvas* c) { c->setTolpMove(0, 0, 16, 1); }},
      {"setTolpMove into an occupied side", [](TTolpCanvas* c) { c->setTolpMove(3, 1, 0, 'U'); }},
      {"copyTolpMove onto itself", [](TTolpCanvas* c) { c->copyTolpMove(3, 3); }},
      {"copyTolpMove from 16", [](TTolpCanvas* c) { c->copyTolpMove(3, 16); }},
      {"copyTolpMove to -1", [](TTolpCanvas* c) { c->copyTolpMove(-1, 3); }},
  };
  for (const Case& c : cases) {
    // Taken afresh for each case, so one failing call is not reported again for those after it.
    const Snapshot before = snapshot();
    c.call(canvas);
    EXPECT_TRUE(snapshot() == before) << c.what;
  }
}

TEST_F(CanvasGrainApi, GettersOutOfRangeAnswerZero) {
  cell(3, 4) = 0x3E;
  canvas->addTolp(12, 5, 5);
  EXPECT_EQ(canvas->getPixel(-1, 4, DrawDirect), 0);
  EXPECT_EQ(canvas->getPixel(240, 4, DrawDirect), 0);
  EXPECT_EQ(canvas->getPixel(3, 260, DrawDirect), 0);
  EXPECT_EQ(canvas->getTolpInfo(1), 0u);
  EXPECT_EQ(canvas->getTolpInfo(-1), 0u);
  EXPECT_EQ(canvas->getTolpMove(16, 0, 0), 0);
  EXPECT_EQ(canvas->getTolpMove(0, -1, 0), 0);
  EXPECT_EQ(canvas->getTolpMove(0, 0, 16), 0);
}

// DrawBackground replaces the high four bits of the cell and DrawForeground the low four, while
// DrawDirect and DrawTolp replace the whole byte, 0x1C7 being cut to 0xC7. A background value
// below 16 is multiplied by 16 first: 5 becomes 0x50 and 0x0E turns into 0x5E, just as with 0x50
// itself. INT32_MIN times 16 has a zero low byte, so that cell stays 0x0E.
TEST_F(CanvasGrainApi, PixelsCombineWithTheirMask) {
  struct Case {
    uint8_t cell;
    int value;
    TDrawMask mask;
    uint8_t result;
  } cases[] = {
      {0x0E, 5, DrawBackground, 0x5E},
      {0x0E, 0x50, DrawBackground, 0x5E},
      {0x3E, 0x07, DrawForeground, 0x37},
      {0x3E, 0x1C7, DrawDirect, 0xC7},
      {0x3E, 0x21, DrawTolp, 0x21},
      {0x3E, 0, DrawForeground, 0x30},
      {0x0E, -1, DrawBackground, 0xFE},  // below 16: times 16, low byte
      {0x0E, INT32_MIN, DrawBackground, 0x0E},
  };
  for (const Case& c : cases) {
    cell(7, 8) = c.cell;
    canvas->setPixel(7, 8, c.value, c.mask);
    // int{} prints the cell and the mode as numbers; a uint8_t would be streamed as a character.
    EXPECT_EQ(cell(7, 8), c.result) << std::hex << int{c.cell} << " " << c.value << " mode " << int{c.mask};
  }
  cell(3, 4) = 0x3E;
  // The background comes back in place as 0x30, not shifted down to 3.
  EXPECT_EQ(canvas->getPixel(3, 4, DrawBackground), 0x30);
  EXPECT_EQ(canvas->getPixel(3, 4, DrawForeground), 0x0E);
  EXPECT_EQ(canvas->getPixel(3, 4, DrawDirect), 0x3E);
  EXPECT_EQ(canvas->getPixel(3, 4, DrawTolp), 0x3E);
  EXPECT_EQ(in.admin().grainCount, 0) << "pixels are not grains";
}

TEST_F(CanvasGrainApi, DrawLineUsesTheEnginesThickLine) {
  // Value 3 as background gives 0x30, and thickness 2 reaches row 21. The end column 30 is drawn,
  // 31 is not.
  canvas->drawLine(10, 20, 30, 20, 3, 2, DrawBackground);
  EXPECT_EQ(cell(10, 20), 0x30);
  EXPECT_EQ(cell(30, 21), 0x30);
  EXPECT_EQ(cell(31, 20), 0x00);
  canvas->drawLine(-100, 50, 1000, 50, 1, 1, DrawForeground);  // held inside the grid
  EXPECT_EQ(cell(0, 50), 0x01);
  EXPECT_EQ(cell(239, 50), 0x01);
}

TEST_F(CanvasGrainApi, AddTolpAppendsAGrainAndAsksForAShuffle) {
  in.shuffled() = true;
  canvas->addTolp(14, 10, 20);
  EXPECT_EQ(in.admin().grainCount, 1);
  // An entry holds the type in its top byte and the cell index below it: 20 * 240 + 10 is 4810, so
  // this one is 0x0E0012CA.
  EXPECT_EQ(canvas->getTolpInfo(0), (14u << 24) | (20 * 240 + 10));
  EXPECT_EQ(cell(10, 20), 0x0E);
  EXPECT_FALSE(in.shuffled());
  // The next move1step shuffles, even when the pacing turns it away.
  FakeClock clock;
  // Clock and last step are both 0, so nothing has passed of the 1000 ms interval and the frame is
  // refused, which keeps frameCount at 0.
  FakeClock::now = 0;
  in.lastStepTime() = 0;
  canvas->setSpeed(1000);
  canvas->move1step();
  EXPECT_TRUE(in.shuffled());
  EXPECT_EQ(in.frameCount(), 0);
}

TEST_F(CanvasGrainApi, DeleteTolpRemovesTheGrainsOfARectangleWithoutItsEnds) {
  for (int x = 0; x < 6; ++x) canvas->addTolp(12, 10 + x, 10);
  // x runs from 11 up to but not including 11 + 3, so the grains at 11, 12 and 13 go and those at
  // 10, 14 and 15 stay.
  canvas->deleteTolp(11, 10, 3, 1);
  EXPECT_EQ(in.admin().grainCount, 3);
  EXPECT_EQ(cell(10, 10), 0x0C);
  EXPECT_EQ(cell(11, 10), 0x00);
  EXPECT_EQ(cell(13, 10), 0x00);
  EXPECT_EQ(cell(14, 10), 0x0C);
}

TEST_F(CanvasGrainApi, SetTolpInfoReplacesTheEntryOnly) {
  canvas->addTolp(12, 5, 5);
  in.shuffled() = true;
  // Only the list entry moves to (9, 7): cell (5, 5) keeps its colour and cell (9, 7) gets none.
  canvas->setTolpInfo(0, (15u << 24) | (7 * 240 + 9));
  EXPECT_EQ(canvas->getTolpInfo(0), (15u << 24) | (7 * 240 + 9));
  EXPECT_FALSE(in.shuffled());
  EXPECT_EQ(cell(5, 5), 0x0C) << "no cell changes";
  EXPECT_EQ(cell(9, 7), 0x00);
  // Index 62399 is the highest accepted, as 62400 is refused in the range test above; type 1 is
  // likewise the lowest.
  canvas->setTolpInfo(0, (1u << 24) | (240 * 260 - 1));  // the last cell
  EXPECT_EQ(canvas->getTolpInfo(0), (1u << 24) | (240 * 260 - 1));
}

TEST_F(CanvasGrainApi, MoveTablesAreSetReadAndCopied) {
  canvas->setTolpMove(5, 0, 3, 'L');
  EXPECT_EQ(canvas->getTolpMove(5, 0, 3), 2);
  canvas->setTolpMove(5, 2, 3, 'L');  // left is occupied in state 2
  // The refused call leaves the engine's earlier value, so canvas and engine must still agree and
  // the answer is not 2, the code for left.
  EXPECT_EQ(canvas->getTolpMove(5, 2, 3), in.admin().getMove(5, 2, 3));
  EXPECT_NE(canvas->getTolpMove(5, 2, 3), 2);
  canvas->copyTolpMove(9, 5);
  for (int state = 0; state < 16; ++state)
    for (int nibble = 0; nibble < 16; ++nibble)
      EXPECT_EQ(canvas->getTolpMove(9, state, nibble), canvas->getTolpMove(5, state, nibble));
}

// Before the first sizing: no grid, so nothing to draw into or read.
TEST_F(CanvasOnForm, WithoutAGridTheCellAndGrainOperationsDoNothing) {
  // The inner sizes are only recorded here, and (5, 5) lies inside them, so what holds the calls
  // below back is the null grid and not a coordinate outside 100 x 100.
  canvas->setInnerWidth(100);
  canvas->setInnerHeight(100);
  ASSERT_EQ(in.admin().cells, nullptr);
  canvas->setPixel(5, 5, 1, DrawDirect);
  canvas->drawLine(0, 0, 50, 50, 1, 3, DrawForeground);
  canvas->addTolp(12, 5, 5);
  canvas->drawTolp(5, 5, 14, 4);
  canvas->deleteTolp(0, 0, 100, 100);
  canvas->setTolpInfo(0, 0x0C000001);
  canvas->clear();
  canvas->clearTolp();
  EXPECT_EQ(canvas->getPixel(5, 5, DrawDirect), 0);
  EXPECT_EQ(canvas->getTolpInfo(0), 0u);
  EXPECT_EQ(in.admin().grainCount, 0);
  EXPECT_EQ(in.pourCount(), 0);
  EXPECT_EQ(in.admin().cells, nullptr);
  // A press, a move and a release do no harm either.
  canvas->mouseDown(canvas, mbLeft, TShiftState(), 5, 5);
  canvas->mouseMove(canvas, TShiftState(), 9, 9);
  canvas->mouseUp(canvas, mbLeft, TShiftState(), 9, 9);
  EXPECT_EQ(in.admin().cells, nullptr);
  // The move tables need no grid.
  canvas->setTolpMove(2, 0, 0, 'R');
  EXPECT_EQ(canvas->getTolpMove(2, 0, 0), 3);
}

}  // namespace
