#include <gtest/gtest.h>

#include "EditorSession.h"
#include "EngineSceneCanvas.h"
#include "SilentPrompts.h"

namespace {

// The cells that changed between two copies of a grid, as their bounding
// rectangle (they always form one here); nothing when none changed.
std::optional<CellRect> changedCells(const CellGrid& before, const CellGrid& after) {
  int left = before.width, top = before.height, right = -1, bottom = -1;
  for (int y = 0; y < before.height; ++y)
    for (int x = 0; x < before.width; ++x)
      if (before.at(x, y) != after.at(x, y)) {
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x),
        bottom = std::max(bottom, y);
      }
  if (right < 0) return std::nullopt;
  return CellRect{left, top, right - left + 1, bottom - top + 1};
}

struct SquareCase {
  Tool tool;
  bool leftButton;
  int width;
  CellPoint at;
};

class SquareBrush : public testing::TestWithParam<SquareCase> {};

// The outline of the pen and the eraser is what the engine's brush paints,
// at the edges as well (the brush keeps off the first and the last row).
TEST_P(SquareBrush, OutlinesWhatTheEnginePaints) {
  const SquareCase& c = GetParam();
  ToolState tools;
  tools.tool = c.tool;
  tools.penWidth = c.leftButton ? c.width : 9;
  tools.eraserWidth = c.leftButton && c.tool != Tool::Eraser ? 9 : c.width;
  EngineSceneCanvas canvas;
  canvas.makeEmptyScene(20, 12);
  const CellGrid before = readCells(canvas);
  canvas.engine.admin.paintSquare(c.at.x, c.at.y, c.width, 0x51, 0x00);
  EXPECT_EQ(brushArea(tools, c.leftButton, c.at, 20, 12), changedCells(before, readCells(canvas)));
}

INSTANTIATE_TEST_SUITE_P(
    Brushes, SquareBrush,
    testing::Values(SquareCase{Tool::Wall, true, 1, {5, 5}}, SquareCase{Tool::Wall, true, 2, {5, 5}},
                    SquareCase{Tool::Wall, true, 5, {0, 0}}, SquareCase{Tool::Wall, false, 4, {19, 11}},
                    SquareCase{Tool::Eraser, true, 3, {19, 6}}, SquareCase{Tool::Eraser, false, 6, {2, 10}},
                    SquareCase{Tool::Background, true, 7, {10, 1}}, SquareCase{Tool::Line, true, 4, {8, 0}},
                    SquareCase{Tool::Rectangle, false, 2, {0, 11}}));

struct PourCase {
  bool leftButton;
  int width;
  CellPoint at;
  CellRect area;
};

class PourBrush : public testing::TestWithParam<PourCase> {};

// A pour fills width + 1 cells each way from (x - width / 2, y - width / 2);
// taking grains clears a square of the width from there.
TEST_P(PourBrush, OutlinesThePourAndItsEraser) {
  const PourCase& c = GetParam();
  ToolState tools;
  tools.tool = Tool::Grains;
  tools.penWidth = tools.eraserWidth = c.width;
  EXPECT_EQ(brushArea(tools, c.leftButton, c.at, 20, 12), c.area);
}

INSTANTIATE_TEST_SUITE_P(Pours, PourBrush,
                         testing::Values(PourCase{true, 2, {10, 10}, {9, 9, 3, 3}},
                                         PourCase{true, 3, {0, 0}, {0, 1, 3, 2}},
                                         PourCase{true, 4, {19, 11}, {17, 9, 3, 3}},
                                         PourCase{false, 4, {10, 5}, {8, 3, 4, 4}},
                                         PourCase{false, 4, {1, 1}, {0, 0, 3, 3}}));

TEST(Brush, NoneForSelectOrOutsideOneCellForFillAndPick) {
  ToolState tools;
  tools.tool = Tool::Select;
  EXPECT_EQ(brushArea(tools, true, {3, 3}, 20, 12), std::nullopt);
  tools.tool = Tool::Wall;
  EXPECT_EQ(brushArea(tools, true, {20, 3}, 20, 12), std::nullopt);
  EXPECT_EQ(brushArea(tools, true, {3, -1}, 20, 12), std::nullopt);
  for (Tool tool : {Tool::Fill, Tool::Pick}) {
    tools.tool = tool;
    EXPECT_EQ(brushArea(tools, true, {3, 4}, 20, 12), (CellRect{3, 4, 1, 1}));
  }
}

class QuickDrag : public testing::Test {
protected:
  QuickDrag() {
    session.newScene({64, 32, false});
    ToolState tools = chooseGrainType(session.tools(), 6);
    tools.penWidth = tools.eraserWidth = 2;
    session.setTools(tools);
  }
  EngineSceneCanvas canvas;
  SilentPrompts prompts;
  EditorTexts texts{Language::English};
  EditorSession session{canvas, prompts, texts};
};

// The canvas pours at the two points the pointer reported; the way between
// them, however far, is filled without a gap.
TEST_F(QuickDrag, PoursAllTheWayBetweenTwoPoints) {
  session.pointerDown(true, {5, 10});
  session.pointerMoved({50, 20});
  for (int x = 6; x < 50; ++x) {
    const int y = 10 + (x - 5) * 10 / 45;
    EXPECT_EQ(canvas.cell(x, y) & 15, 6) << x << "," << y;
  }
  const int poured = canvas.grainCount();
  session.pointerMoved({50, 20});  // no way to fill
  EXPECT_EQ(canvas.grainCount(), poured);
  session.pointerUp({50, 20});

  // The right button takes the grains along the way back.
  session.pointerDown(false, {50, 20});
  session.pointerMoved({5, 10});
  session.pointerUp({5, 10});
  for (int x = 8; x < 48; ++x) {
    const int y = 10 + (x - 5) * 10 / 45;
    EXPECT_EQ(canvas.cell(x, y) & 15, 0) << x << "," << y;
  }
}

TEST_F(QuickDrag, OtherToolsLeaveTheWayToTheCanvas) {
  session.setTools(chooseTool(session.tools(), Tool::Wall));
  const CellGrid before = readCells(canvas);
  session.pointerDown(true, {5, 10});
  session.pointerMoved({50, 10});
  EXPECT_EQ(readCells(canvas).cells, before.cells);
  EXPECT_EQ(canvas.grainCount(), 0);
}

}  // namespace
