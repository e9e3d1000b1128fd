// A frame draws only the cells that changed since the last one, so the screen
// is held against the grid after each way cells, colours or the picture's
// place can change: the step with its barrier, pointer drawing, the grain
// and cell operations, a colour change, a move and an expose, at one, two and
// three pixels a cell.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "CanvasTestSupport.h"

namespace {

class CanvasFrames : public CanvasOnForm {
protected:
  // A grid of w x h cells shown at scale pixels a cell (with AllowZoom
  // above 1), painted once, stepping on every move1step.
  void showGrid(int w, int h, int scale) {
    if (scale > 1) {
      canvas->setInnerWidth(w);
      canvas->setInnerHeight(h);
      canvas->setAllowZoom(true);
    }
    canvas->SetBounds(10, 10, w * scale, h * scale);
    paint();
    canvas->setSpeed(0);
    scale_ = scale;
  }

public:
  void steps(int count) {
    for (int i = 0; i < count; ++i) canvas->move1step();
  }

  using CanvasOnForm::paint;

protected:
  // Every pixel of the canvas has the colour of the cell under it.
  void expectScreenShowsTheGrid(const std::string& after) {
    const std::vector<COLORREF> shown = shownPixels();
    const int width = canvas->Width();
    ASSERT_EQ(shown.size(), static_cast<size_t>(width) * canvas->Height());
    for (size_t i = 0; i < shown.size(); ++i) {
      const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
      const COLORREF expected = rgbOf(canvas->getPaletteColor(in.cell(x / scale_, y / scale_)));
      if (shown[i] != expected) {
        ADD_FAILURE() << "after " << after << " at scale " << scale_ << ": pixel " << x << "," << y
                      << " shows " << std::hex << shown[i] << " instead of " << expected;
        return;
      }
    }
  }

  int scale_ = 1;
};

struct FrameCase {
  const char* name;  // what changed, as a test name
  std::function<void(CanvasFrames&, TTolpCanvas*)> change;
};

const FrameCase kFrameCases[] = {
    {"PointerDrag",
     [](CanvasFrames&, TTolpCanvas* c) {
       // Shown by the drag itself, without a step.
       c->mouseDown(c, mbLeft, TShiftState(), 12, 15);
       c->mouseMove(c, TShiftState(), 60, 40);
       c->mouseUp(c, mbLeft, TShiftState(), 60, 40);
     }},
    {"GrainsAndCellsSet",
     [](CanvasFrames& t, TTolpCanvas* c) {
       for (int x = 20; x < 60; x += 3) c->addTolp(14, x, 2);
       c->setPixel(5, 30, 0x31, DrawDirect);
       c->drawLine(2, 50, 40, 60, 1, 2, DrawForeground);
       t.steps(1);
     }},
    {"ColourChange",
     [](CanvasFrames& t, TTolpCanvas* c) {
       c->setForeColor(1, RGB(0, 200, 0), false);  // the walls, shown with the next step
       t.steps(1);
     }},
    {"MoveOfTheControl",
     [](CanvasFrames& t, TTolpCanvas* c) {
       c->SetBounds(31, 22, c->Width(), c->Height());
       t.steps(1);
     }},
    {"Expose",
     [](CanvasFrames& t, TTolpCanvas* c) {
       // Something painted over the canvas, then the system asks for a paint.
       HDC dc = GetDC(c->Handle());
       RECT all{0, 0, c->Width(), c->Height()};
       FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
       ReleaseDC(c->Handle(), dc);
       t.paint();
       InvalidateRect(c->Handle(), nullptr, FALSE);
       t.paint();
     }},
};

// Pixels a cell, and the change.
class CanvasFrameChanges : public CanvasFrames,
                           public ::testing::WithParamInterface<std::tuple<int, size_t>> {};

TEST_P(CanvasFrameChanges, TheScreenShowsTheGridBeforeAndAfterTheChangeAndTheStepsAfterIt) {
  const auto [scale, index] = GetParam();
  const FrameCase& c = kFrameCases[index];
  showGrid(96, 72, scale);
  steps(3);
  expectScreenShowsTheGrid("3 steps");
  c.change(*this, canvas);
  expectScreenShowsTheGrid(c.name);
  steps(2);
  expectScreenShowsTheGrid(std::string(c.name) + " and 2 steps");
}

INSTANTIATE_TEST_SUITE_P(ScalesAndChanges, CanvasFrameChanges,
                         ::testing::Combine(::testing::Values(1, 2, 3),
                                            ::testing::Range<size_t>(0, std::size(kFrameCases))),
                         [](const ::testing::TestParamInfo<std::tuple<int, size_t>>& info) {
                           return std::string(kFrameCases[std::get<1>(info.param)].name) + "AtScale" +
                                  std::to_string(std::get<0>(info.param));
                         });

TEST_F(CanvasFrames, TheBarriersOpeningShowsWithTheStepThatOpensIt) {
  form->SetBounds(0, 0, 520, 560);
  showGrid(240, 260, 2);
  const int barrier = in.admin().wallRow;
  auto barrierRow = [&] {
    std::vector<uint8_t> row;
    for (int x = 0; x < 240; ++x) row.push_back(in.cell(x, barrier));
    return row;
  };
  const std::vector<uint8_t> closed = barrierRow();
  for (int step = 0; step < 200 && barrierRow() == closed; ++step) steps(1);
  ASSERT_NE(barrierRow(), closed) << "the barrier opened";
  expectScreenShowsTheGrid("the barrier opened");
}

TEST_F(CanvasFrames, AFewGrainsFallingInALargeEmptySceneShowWhereTheyAre) {
  form->SetBounds(0, 0, 1100, 800);
  showGrid(1000, 700, 1);
  canvas->clear();
  canvas->drawLine(0, 690, 999, 690, 1, 1, DrawForeground);
  for (int x : {17, 400, 401, 640, 998}) canvas->addTolp(14, x, 3);
  steps(1);
  expectScreenShowsTheGrid("the scene was cleared");
  steps(40);
  EXPECT_EQ(in.cell(400, 3) & 15, 0) << "the grains fell";
  expectScreenShowsTheGrid("40 steps");
}

}  // namespace
