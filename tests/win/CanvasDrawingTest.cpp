// Pointer drawing, driven by mouse messages posted to the canvas's window:
// pen and eraser, the drawing modes, pouring, capture, zoom, the palette
// rebuild during a drag and the screen copy on each move.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"

namespace {

// A painted canvas with an empty grid on background 2, the user's mouse
// handlers logging what they see.
class CanvasDrawing : public CanvasOnForm {
protected:
  CanvasDrawing() {
    paint();
    canvas->clear();
    for (int y = 0; y < 260; ++y)
      for (int x = 0; x < 240; ++x) canvas->setPixel(x, y, 2, DrawBackground);
    canvas->SetOnMouseDown([this](TObject* sender, TMouseButton button, TShiftState, int x, int y) {
      EXPECT_EQ(sender, canvas);
      log += "D" + std::to_string(button) + "@" + std::to_string(x) + "," + std::to_string(y) + ":" +
             std::to_string(cellUnderPointer(x, y)) + " ";
    });
    canvas->SetOnMouseMove([this](TObject*, TShiftState, int x, int y) {
      log += "M@" + std::to_string(x) + "," + std::to_string(y) + " ";
    });
    canvas->SetOnMouseUp([this](TObject*, TMouseButton button, TShiftState, int, int) {
      log += "U" + std::to_string(button) + " ";
    });
  }

  int cellUnderPointer(int x, int y) {
    canvas->transXY(x, y);
    return canvas->getPixel(x, y, DrawDirect);
  }

  void post(UINT message, WPARAM keys, int x, int y) {
    PostMessageW(canvas->Handle(), message, keys, MAKELPARAM(x, y));
  }

  // Press, move along the points, release, with one button.
  void drag(TMouseButton button, const std::vector<POINT>& path) {
    static const UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static const UINT kUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    static const WPARAM kKey[] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};
    post(kDown[button], kKey[button], path.front().x, path.front().y);
    for (size_t i = 1; i < path.size(); ++i) post(WM_MOUSEMOVE, kKey[button], path[i].x, path[i].y);
    post(kUp[button], 0, path.back().x, path.back().y);
    pumpMessages();
  }

  uint8_t cell(int x, int y) { return in.cell(x, y); }

  std::string log;
};

TEST_F(CanvasDrawing, ALeftDragPaintsAWallAndKeepsTheBackground) {
  drag(mbLeft, {{30, 40}, {55, 40}, {80, 40}});
  // The user's handlers come first: the press saw the cell before the mark.
  EXPECT_EQ(log, "D0@30,40:32 M@55,40 M@80,40 U0 ");
  // A pen of width 2 (each brush the point and one cell right and down):
  // rows 40 and 41, columns 30 to 80; the last brush of a segment stops
  // short of its end point.
  for (int x : {30, 31, 55, 79, 80}) {
    EXPECT_EQ(cell(x, 40), 0x21) << x;
    EXPECT_EQ(cell(x, 41), 0x21) << x;
  }
  EXPECT_EQ(cell(29, 40), 0x20);
  EXPECT_EQ(cell(81, 40), 0x20);
  EXPECT_EQ(cell(50, 39), 0x20);
  EXPECT_EQ(cell(50, 42), 0x20);
  EXPECT_FALSE(in.dragging());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(CanvasDrawing, ARightDragErasesWallsAndGrainCellsButLeavesTheGrainList) {
  canvas->drawLine(20, 60, 100, 60, 1, 1, DrawForeground);
  canvas->addTolp(14, 50, 61);
  canvas->addTolp(12, 51, 59);
  drag(mbRight, {{40, 60}, {70, 60}});
  // The eraser is 4 wide, from one cell up and left of the point to two
  // right and down: columns 39 to 70, rows 59 to 62.
  for (int x : {39, 40, 55, 70}) EXPECT_EQ(cell(x, 60), 0x20) << x;
  EXPECT_EQ(cell(38, 60), 0x21);
  EXPECT_EQ(cell(71, 60), 0x21);
  EXPECT_EQ(cell(73, 60), 0x21);
  EXPECT_EQ(cell(50, 61), 0x20);
  EXPECT_EQ(cell(51, 59), 0x20);
  EXPECT_EQ(in.admin().grainCount, 2);
  EXPECT_EQ(log, "D1@40,60:33 M@70,60 U1 ");
}

TEST_F(CanvasDrawing, DrawBackgroundSetsTheBackgroundAndKeepsTheForeground) {
  canvas->drawLine(10, 100, 60, 100, 1, 1, DrawForeground);
  canvas->SetDrawColorMask(DrawBackground);
  canvas->SetDrawColorIndex(3);
  drag(mbLeft, {{20, 100}, {40, 100}});
  EXPECT_EQ(cell(20, 100), 0x31);  // wall on background 3
  EXPECT_EQ(cell(30, 101), 0x30);  // empty on background 3
  EXPECT_EQ(cell(10, 100), 0x21);
}

TEST_F(CanvasDrawing, DrawDirectReplacesTheWholeCell) {
  canvas->SetDrawColorMask(DrawDirect);
  canvas->SetDrawColorIndex(0x5E);
  drag(mbLeft, {{100, 100}});
  EXPECT_EQ(cell(100, 100), 0x5E);
  EXPECT_EQ(cell(101, 101), 0x5E);
}

TEST_F(CanvasDrawing, PouringFillsTheFreeCellsOfTheRectangle) {
  canvas->SetDrawColorMask(DrawTolp);
  canvas->SetDrawColorIndex(14);
  canvas->setPixel(11, 10, 1, DrawForeground);  // a wall cell is skipped
  drag(mbLeft, {{10, 10}});
  // PenWidth 2 at (10, 10): columns and rows 9 to 11, both ends included.
  EXPECT_EQ(in.admin().grainCount, 8);
  EXPECT_EQ(in.pourCount(), 8);
  for (int y = 9; y <= 11; ++y)
    for (int x = 9; x <= 11; ++x) EXPECT_EQ(cell(x, y) & 0x0F, x == 11 && y == 10 ? 1 : 14) << x << "," << y;
  EXPECT_EQ(cell(8, 10), 0x20);
  EXPECT_EQ(cell(12, 12), 0x20);
  // Column by column, each top to bottom.
  EXPECT_EQ(canvas->getTolpInfo(0), (14u << 24) | (9 * 240 + 9));
  EXPECT_EQ(canvas->getTolpInfo(3), (14u << 24) | (9 * 240 + 10));
  EXPECT_EQ(canvas->getTolpInfo(7), (14u << 24) | (11 * 240 + 11));
}

// The count starts with the canvas and runs on across calls.
TEST_F(CanvasOnForm, PouringTakesTypeBFirstAndEveryFourthAcrossCalls) {
  struct Case {
    int colour;
    std::vector<uint32_t> types;
  } cases[] = {
      {0xEF, {14, 15, 15, 15, 14, 15, 15, 15, 14}},
      {16, {1, 0, 0, 0, 1, 0, 0, 0, 1}},  // type A 0: three grains in four of type 0
      {7, {7, 7, 7, 7, 7, 7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    auto* fresh = new TTolpCanvas(form);
    fresh->SetParent(form);
    fresh->initSize(64, 64);
    fresh->clear();
    for (int i = 0; i < 9; ++i) fresh->drawTolp(5 + 3 * i, 30, c.colour, 0);  // one cell each
    std::vector<uint32_t> types;
    for (int i = 0; i < 9; ++i) types.push_back(fresh->getTolpInfo(i) >> 24);
    EXPECT_EQ(types, c.types) << c.colour;
    delete fresh;
  }
}

TEST_F(CanvasDrawing, ThePourCountRunsOnOverStrokes) {
  canvas->SetDrawColorMask(DrawTolp);
  canvas->SetDrawColorIndex(0xEF);
  canvas->setPenWidth(0);
  drag(mbLeft, {{100, 100}, {110, 100}});              // two grains: 14, 15
  drag(mbLeft, {{100, 120}, {110, 120}, {120, 120}});  // 15, 15, 14
  std::vector<uint32_t> types;
  for (int i = 0; i < in.admin().grainCount; ++i) types.push_back(canvas->getTolpInfo(i) >> 24);
  EXPECT_EQ(types, (std::vector<uint32_t>{14, 15, 15, 15, 14}));
  EXPECT_EQ(in.pourCount(), 5);
}

TEST_F(CanvasDrawing, TheRightButtonPoursNothingAndRemovesTheGrainsUnderTheEraser) {
  for (int y = 15; y <= 24; ++y)
    for (int x = 15; x <= 24; ++x) canvas->addTolp(12, x, y);
  canvas->SetDrawColorMask(DrawTolp);
  drag(mbRight, {{20, 20}});
  // EraserWidth 4 at (20, 20): columns and rows 18 to 21.
  EXPECT_EQ(in.admin().grainCount, 100 - 16);
  for (int y = 15; y <= 24; ++y)
    for (int x = 15; x <= 24; ++x) {
      const bool erased = x >= 18 && x <= 21 && y >= 18 && y <= 21;
      EXPECT_EQ(cell(x, y), erased ? 0x20 : 0x2C) << x << "," << y;
    }
  EXPECT_EQ(in.pourCount(), 0);
}

TEST_F(CanvasDrawing, ThePourRectangleIsClippedToTheGrid) {
  struct Case {
    int x, y, width;
    int left, top, right, bottom;  // the cells that receive grains
  } cases[] = {
      {-3, -3, 5, 0, 1, 2, 2},            // a negative top starts at row 1
      {4, 0, 1, 4, 0, 5, 1},              // a top of 0 stays 0
      {236, 256, 8, 236, 256, 239, 259},  // the last column and row
      {10, 10, -1, 1, 1, 0, 0},           // nothing
  };
  for (const Case& c : cases) {
    canvas->clearTolp();
    canvas->clear();
    canvas->drawTolp(c.x, c.y, 13, c.width);
    int expected = 0;
    for (int y = 0; y < 260; ++y)
      for (int x = 0; x < 240; ++x) {
        const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
        expected += inside;
        ASSERT_EQ(cell(x, y), inside ? 13 : 0) << c.x << "," << c.y << " at " << x << "," << y;
      }
    EXPECT_EQ(in.admin().grainCount, expected);
  }
}

TEST_F(CanvasDrawing, TheDragHoldsTheMouseCaptureUntilAnyButtonIsReleased) {
  post(WM_LBUTTONDOWN, MK_LBUTTON, 50, 50);
  pumpMessages();
  EXPECT_EQ(GetCapture(), canvas->Handle());
  EXPECT_TRUE(in.dragging());
  // A second button reaches the user's handler but neither restarts nor draws.
  post(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 150, 150);
  pumpMessages();
  EXPECT_EQ(cell(150, 150), 0x20);
  EXPECT_EQ(log, "D0@50,50:32 D1@150,150:32 ");
  // Moving outside the control still draws, held to the grid.
  post(WM_MOUSEMOVE, MK_LBUTTON, -20, 50);
  pumpMessages();
  EXPECT_EQ(cell(0, 50), 0x21);
  post(WM_RBUTTONUP, MK_LBUTTON, 0, 0);
  pumpMessages();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(in.dragging());
}

TEST_F(CanvasDrawing, ReleasingWithoutADragStillReleasesTheCapture) {
  SetCapture(canvas->Handle());
  post(WM_MBUTTONUP, 0, 5, 5);
  pumpMessages();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(log, "U2 ");
}

TEST_F(CanvasDrawing, UserDrawingIsAskedOnlyWhenADragBegins) {
  canvas->setDrawing(false);
  drag(mbLeft, {{30, 30}, {40, 30}});
  EXPECT_EQ(cell(30, 30), 0x20);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(log, "D0@30,30:32 M@40,30 U0 ") << "the user's handlers still run";

  canvas->setDrawing(true);
  post(WM_LBUTTONDOWN, MK_LBUTTON, 30, 50);
  pumpMessages();
  canvas->setDrawing(false);
  post(WM_MOUSEMOVE, MK_LBUTTON, 40, 50);
  post(WM_LBUTTONUP, 0, 40, 50);
  pumpMessages();
  EXPECT_EQ(cell(40, 50), 0x21);
}

TEST_F(CanvasDrawing, WithZoomThePointerIsMappedToCells) {
  canvas->setAllowZoom(true);
  canvas->setInnerWidth(120);
  canvas->setInnerHeight(130);
  ASSERT_EQ(canvas->Width(), 240);
  canvas->clear();
  drag(mbLeft, {{100, 50}, {140, 50}});
  // Control pixel (100, 50) is cell (50, 25); (140, 50) is (70, 25).
  EXPECT_EQ(in.cell(50, 25), 0x01);
  EXPECT_EQ(in.cell(70, 26), 0x01);
  EXPECT_EQ(in.cell(71, 25), 0x00);
  EXPECT_EQ(in.cell(100, 50), 0x00);
  EXPECT_EQ(log, "D0@100,50:0 M@140,50 U0 ") << "the user's handlers get control pixels";
}

TEST_F(CanvasDrawing, EachMoveShowsTheGridAtOnceThePressDoesNot) {
  canvas->initColor();
  canvas->Invalidate();
  pumpMessages();
  const COLORREF background = rgbOf(canvas->getPaletteColor(0x20));
  const COLORREF wall = rgbOf(canvas->getPaletteColor(0x21));
  ASSERT_NE(background, wall);
  post(WM_LBUTTONDOWN, MK_LBUTTON, 60, 70);
  pumpMessages();
  EXPECT_EQ(cell(60, 70), 0x21);
  EXPECT_EQ(shownAt(60, 70), background);
  post(WM_MOUSEMOVE, MK_LBUTTON, 90, 70);
  pumpMessages();
  EXPECT_EQ(shownAt(60, 70), wall);
  EXPECT_EQ(shownAt(90, 70), wall);
  post(WM_LBUTTONUP, 0, 90, 70);
  pumpMessages();
}

TEST_F(CanvasDrawing, ADragRebuildsChangedColoursOnlyAfter100MsWithoutAStep) {
  FakeClock clock;
  in.lastStepTime() = 1000;
  canvas->setForeColor(1, 0x00FF00, false);
  post(WM_LBUTTONDOWN, MK_LBUTTON, 60, 70);
  FakeClock::now = 1100;
  post(WM_MOUSEMOVE, MK_LBUTTON, 70, 70);
  pumpMessages();
  EXPECT_TRUE(in.colorChanged()) << "100 ms is not more than 100";
  FakeClock::now = 1101;
  post(WM_MOUSEMOVE, MK_LBUTTON, 80, 70);
  pumpMessages();
  EXPECT_FALSE(in.colorChanged());
  EXPECT_EQ(shownAt(75, 70), RGB(0, 0xFF, 0));
  post(WM_LBUTTONUP, 0, 80, 70);
  pumpMessages();
}

// The handler deletes the canvas and zeroes its memory: anything the canvas
// did after the handler would crash on its null parts.
TEST(CanvasPointer, AHandlerThatDeletesTheCanvasEndsThePress) {
  CanvasInOwnMemory own;
  TTolpCanvas* canvas = own.canvas;
  canvas->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState, int, int) { own.destroyAndSpoil(0); });
  canvas->mouseDown(canvas, mbLeft, TShiftState(), 10, 10);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
