// The brush's outline against what the real grain canvas draws, and a quick
// drag of the Grains tool on it.
#include <gtest/gtest.h>
#include <windows.h>

#include "EditorOnCanvas.h"
#include "WinTestSupport.h"

namespace {

// Compares the area that brushArea predicts with the cells a mouse press really changes on the
// canvas. Mouse calls go to the canvas, whose handlers pass them to the session, and the session's
// tool settings decide what is drawn. The canvas is as many pixels wide and high as it has cells,
// so pointer positions serve as cell positions. Each parameterised case sets the tools, lays its
// ground, and takes a snapshot before and after the press; the drag test reads the cells along the
// path instead.
constexpr int kSide = 64;

// The scene every case starts from: every cell the same byte, or empty cells
// full of grains of type 9.
struct Ground {
  int cell;
  bool grains;
};

struct BrushCase {
  const char* name;
  Tool tool;
  bool leftButton;
  // Used for both the pen and the eraser, so a case need not know which of the two its tool reads.
  int width;
  POINT at;
  Ground ground;
};

class BrushCanvas : public EditorOnCanvas {
protected:
  BrushCanvas() {
    // The session only learns whether the button was the left one; any other button counts as the
    // right.
    canvas->SetOnMouseDown([this](TObject*, TMouseButton b, TShiftState, int x, int y) {
      session->pointerDown(b == mbLeft, {x, y});
    });
    canvas->SetOnMouseMove([this](TObject*, TShiftState, int x, int y) { session->pointerMoved({x, y}); });
    canvas->SetOnMouseUp([this](TObject*, TMouseButton, TShiftState, int x, int y) {
      session->pointerUp({x, y});
    });
    session->newScene({kSide, kSide, false});
    canvas->SetBounds(0, 0, kSide, kSide);  // one pixel a cell
  }

  void lay(const Ground& ground) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // The cell is written before its grain is added, so this direct write cannot overwrite the
        // grain.
        canvas->setPixel(x, y, ground.cell, DrawDirect);
        if (ground.grains) canvas->addTolp(9, x, y);
      }
  }
  std::vector<int> cells() const {
    std::vector<int> all;
    // Row by row, so cell (x, y) is found at y * kSide + x in the result.
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) all.push_back(canvas->getPixel(x, y, DrawDirect));
    return all;
  }
};

class BrushOnCanvas : public BrushCanvas, public testing::WithParamInterface<BrushCase> {};

// One press of the button draws exactly the cells the outline shows.
TEST_P(BrushOnCanvas, TheOutlineIsWhatAPressDraws) {
  const BrushCase& c = GetParam();
  ToolState tools = chooseTool(session->tools(), c.tool);
  // Grain type 6 and background 3 differ from the ground values 0 and 1, so drawing them shows up
  // as a change.
  tools.grainType = 6;
  tools.background = 3;
  tools.penWidth = c.width;
  tools.eraserWidth = c.width;
  session->setTools(tools);
  lay(c.ground);
  // Taken after the ground is laid, so only the press can account for a difference.
  const std::vector<int> before = cells();
  const TMouseButton button = c.leftButton ? mbLeft : mbRight;
  canvas->mouseDown(canvas, button, {}, c.at.x, c.at.y);
  canvas->mouseUp(canvas, button, {}, c.at.x, c.at.y);
  const std::vector<int> after = cells();
  // The bounds start inside out and each changed cell widens them. If right is still -1
  // afterwards, no cell changed. Both ends are inclusive, hence the + 1 below: columns 10 to 11
  // make a width of 2.
  int left = kSide, top = kSide, right = -1, bottom = -1;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      if (before[y * kSide + x] != after[y * kSide + x])
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x),
        bottom = std::max(bottom, y);
  ASSERT_GE(right, 0) << "the press drew nothing";
  const std::optional<CellRect> outline = brushArea(tools, c.leftButton, {c.at.x, c.at.y}, kSide, kSide);
  ASSERT_TRUE(outline.has_value());
  EXPECT_EQ(*outline, (CellRect{left, top, right - left + 1, bottom - top + 1}));
  // Every cell inside the outline changed.
  for (int y = outline->y; y < outline->y + outline->height; ++y)
    for (int x = outline->x; x < outline->x + outline->width; ++x)
      EXPECT_NE(before[y * kSide + x], after[y * kSide + x]) << x << "," << y;
}

// Each ground must be one the tool can alter: the eraser gets cells of 1, and taking grains needs
// grains. The corner cases test the outline at the edge of the grid. The names become part of the
// test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Tools, BrushOnCanvas,
    testing::Values(BrushCase{"WallOfOne", Tool::Wall, true, 1, {10, 10}, {0, false}},
                    BrushCase{"WallOfTwo", Tool::Wall, true, 2, {10, 10}, {0, false}},
                    BrushCase{"WallOfFiveInTheCorner", Tool::Wall, true, 5, {0, 0}, {0, false}},
                    BrushCase{"WallOfFiveInTheLastCorner", Tool::Wall, true, 5, {63, 63}, {0, false}},
                    BrushCase{"TheEraserOnTheLastRow", Tool::Eraser, true, 4, {1, 62}, {1, false}},
                    BrushCase{"TheRightButtonOnTheFirstRow", Tool::Wall, false, 3, {30, 0}, {1, false}},
                    BrushCase{"Background", Tool::Background, true, 3, {5, 5}, {0, false}},
                    BrushCase{"APour", Tool::Grains, true, 2, {10, 10}, {0, false}},
                    BrushCase{"APourInTheCorner", Tool::Grains, true, 5, {0, 0}, {0, false}},
                    BrushCase{"APourInTheLastCorner", Tool::Grains, true, 4, {63, 63}, {0, false}},
                    BrushCase{"TakingGrains", Tool::Grains, false, 4, {20, 20}, {0, true}}),
    [](const testing::TestParamInfo<BrushCase>& info) { return info.param.name; });

// The pointer reports two points far apart: the way between is poured too.
TEST_F(BrushCanvas, AQuickDragPoursWithoutGaps) {
  session->setTools(chooseGrainType(session->tools(), 6));
  canvas->mouseDown(canvas, mbLeft, {}, 5, 30);
  canvas->mouseMove(canvas, {}, 58, 40);
  canvas->mouseUp(canvas, mbLeft, {}, 58, 40);
  for (int x = 5; x <= 58; ++x) {
    // The path falls 10 rows over 53 columns, rounded down: x = 31 gives 26 * 10 / 53 = 4, so row
    // 34.
    const int y = 30 + (x - 5) * 10 / 53;
    EXPECT_EQ(canvas->getPixel(x, y, DrawForeground), 6) << x << "," << y;
  }
}

}  // namespace
