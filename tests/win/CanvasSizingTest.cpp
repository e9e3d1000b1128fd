// Sizing and zoom of the grain canvas: the grid's size rule, the first
// paint, InnerWidth/InnerHeight, AllowZoom and the pointer mapping.
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"

namespace {

// The width is rounded down to a multiple of four and held between 32 and 524288; the height then
// gets at least 32 rows and at most 2^24 / width. For 100000 columns that is 167, and at 524288
// columns exactly 32, so both limits can be kept together. Masking 0x1000010 with 0xFFFFFC would
// leave 16, below the minimum.
TEST(CanvasGridSize, RoundsWidthDownToFourAndKeepsBothSidesAtLeast32) {
  struct Case {
    int32_t w, h, width, height;
  } cases[] = {
      {10, 10, 32, 32},
      {101, 50, 100, 50},
      {35, 31, 32, 32},
      {-5, 40, 32, 40},
      {32, 32, 32, 32},
      {INT32_MIN, 0, 32, 32},
      {240, 260, 240, 260},
      {1023, 1, 1020, 32},
      {4096, 4096, 4096, 4096},            // exactly 2^24 cells
      {4096, 4097, 4096, 4096},            // one row more would not fit a grain entry
      {100000, 100000, 100000, 167},       // 2^24 / 100000 rows
      {524288, 40, 524288, 32},            // the widest grid
      {INT32_MAX, INT32_MAX, 524288, 32},  // not 0xFFFFFC & w, which could fall below 32
      {0x1000010, 50, 524288, 32},
  };
  for (const Case& c : cases) {
    TTolpCanvas::GridSize size = TTolpCanvas::gridSizeFor(c.w, c.h);
    EXPECT_EQ(size.width, c.width) << c.w << " x " << c.h;
    EXPECT_EQ(size.height, c.height) << c.w << " x " << c.h;
    // Widened to 64 bits so that a wrong size cannot overflow the product and slip under the
    // limit.
    EXPECT_LE(int64_t{size.width} * size.height, TolpAdmin::kMaxCells);
  }
}

TEST_F(CanvasOnForm, InitSizeMakesTheGridAndRecordsTheControlsSize) {
  canvas->initSize(101, 50);
  EXPECT_EQ(canvas->getInnerWidth(), 100);
  EXPECT_EQ(canvas->getInnerHeight(), 50);
  EXPECT_EQ(canvas->getScanLine(), 100);
  // The control's size is recorded, not the grid's 100 x 50: a later paint compares the control
  // with this record to tell whether it was resized.
  EXPECT_EQ(in.sizedWidth(), 240);
  EXPECT_EQ(in.sizedHeight(), 260);
  EXPECT_EQ(in.admin().cells, in.bitmap().bits);
  EXPECT_GT(in.admin().grainCount, 0) << "the default scene";
  EXPECT_FALSE(in.colorChanged());
  EXPECT_NE(in.palette().handle, nullptr);
}

TEST_F(CanvasOnForm, FirstPaintBuildsTheDefaultSceneAtTheControlsSize) {
  EXPECT_EQ(in.admin().cells, nullptr);
  paint();
  EXPECT_EQ(canvas->getInnerWidth(), 240);
  EXPECT_EQ(canvas->getInnerHeight(), 260);
  EXPECT_GT(in.admin().grainCount, 1000);
  // Every pixel shows its cell's colour.
  int mismatches = 0;
  // The mismatches are counted and checked once, so a broken paint gives one failure instead of
  // thousands.
  for (int y = 0; y < 260; y += 7)
    for (int x = 0; x < 240; x += 3)
      if (shownAt(x, y) != rgbOf(canvas->getPaletteColor(in.cell(x, y)))) ++mismatches;
  EXPECT_EQ(mismatches, 0);
}

TEST_F(CanvasOnForm, InnerWidthBeforeSizingWaitsForTheFirstPaint) {
  canvas->setInnerWidth(100);
  canvas->setInnerHeight(60);
  EXPECT_EQ(in.admin().cells, nullptr);
  EXPECT_EQ(canvas->getInnerWidth(), 100);
  paint();
  // Without zoom the grid follows the control.
  EXPECT_EQ(canvas->getInnerWidth(), 240);
  EXPECT_EQ(canvas->getInnerHeight(), 260);
}

TEST_F(CanvasOnForm, WithZoomTheFirstPaintTakesTheInnerSizeAndStretches) {
  canvas->setInnerWidth(120);
  canvas->setInnerHeight(130);
  // Zoom must be on before the first paint, because that paint chooses between the recorded inner
  // size and the control's size.
  canvas->setAllowZoom(true);
  paint();
  EXPECT_EQ(canvas->getInnerWidth(), 120);
  EXPECT_EQ(canvas->getInnerHeight(), 130);
  EXPECT_EQ(canvas->Width(), 240);
  // Each cell is two pixels square on screen.
  int mismatches = 0;
  for (int y = 0; y < 130; y += 5)
    for (int x = 0; x < 120; x += 3) {
      COLORREF expected = rgbOf(canvas->getPaletteColor(in.cell(x, y)));
      // 240 / 120 and 260 / 130 are both 2, so a cell covers 2 x 2 pixels; its first and last
      // pixel are compared.
      if (shownAt(2 * x, 2 * y) != expected || shownAt(2 * x + 1, 2 * y + 1) != expected) ++mismatches;
    }
  EXPECT_EQ(mismatches, 0);
  // A later size change keeps the grid and its scene.
  uint8_t* cells = in.admin().cells;
  canvas->SetBounds(10, 10, 300, 200);
  paint();
  EXPECT_EQ(in.admin().cells, cells);
  EXPECT_EQ(canvas->getInnerWidth(), 120);
}

TEST_F(CanvasOnForm, InnerWidthOnASizedCanvasRebuildsAndSizesTheControl) {
  paint();
  canvas->setInnerWidth(50);
  // 50 is rounded down to 48, and without zoom the control takes the rounded width as well.
  EXPECT_EQ(canvas->getInnerWidth(), 48);
  EXPECT_EQ(canvas->Width(), 48);
  EXPECT_EQ(in.sizedWidth(), 240) << "recorded before the control shrank";
  paint();  // so the next paint sizes the grid from the control again
  EXPECT_EQ(canvas->getInnerWidth(), 48);
  EXPECT_EQ(canvas->getInnerHeight(), 260);
  EXPECT_EQ(in.sizedWidth(), 48);

  canvas->setInnerHeight(100);
  EXPECT_EQ(canvas->getInnerHeight(), 100);
  EXPECT_EQ(canvas->Height(), 100);
}

TEST_F(CanvasOnForm, WithZoomInnerSizesLeaveTheControlAlone) {
  canvas->setAllowZoom(true);
  paint();
  canvas->setInnerWidth(64);
  canvas->setInnerHeight(70);
  EXPECT_EQ(canvas->getInnerWidth(), 64);
  EXPECT_EQ(canvas->getInnerHeight(), 70);
  EXPECT_EQ(canvas->Width(), 240);
  EXPECT_EQ(canvas->Height(), 260);
}

TEST_F(CanvasOnForm, AllowZoomOffGivesTheControlTheGridsSize) {
  canvas->setAllowZoom(true);
  // With zoom on, the grid of 100 x 80 can differ from the 240 x 260 control until zoom is
  // switched off.
  canvas->initSize(100, 80);
  canvas->setAllowZoom(false);
  EXPECT_EQ(canvas->Width(), 100);
  EXPECT_EQ(canvas->Height(), 80);
}

TEST_F(CanvasOnForm, AGridMadeWhileTheControlHadNoSizeKeepsItsSizeTrue) {
  canvas->SetBounds(10, 10, 0, 0);
  canvas->initSize(64, 64);
  // The recorded width is 0 although a grid exists, so it cannot serve as a sign that the canvas
  // has no grid yet.
  ASSERT_EQ(in.sizedWidth(), 0);
  // Only recording the width would leave the engine reading a 64-wide grid
  // as 1000 wide.
  canvas->setInnerWidth(1000);
  EXPECT_EQ(canvas->getInnerWidth(), 1000);
  EXPECT_EQ(in.bitmap().width, 1000);
  EXPECT_EQ(in.bitmap().height, 64);
}

// With zoom a coordinate becomes x * grid width / control width, cut toward zero: 299 * 100 / 300
// gives 99 and -7 * 100 / 300 gives -2. A negative input is not held to the grid but comes out as
// a negative cell.
TEST_F(CanvasOnForm, TransXYScalesWithZoomOnly) {
  canvas->SetBounds(10, 10, 300, 200);
  canvas->initSize(100, 50);
  struct Case {
    int x, y, cellX, cellY;
  } cases[] = {{299, 199, 99, 49}, {2, 3, 0, 0}, {150, 100, 50, 25}, {-7, -9, -2, -2}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    int x = c.x, y = c.y;
    canvas->transXY(x, y);
    EXPECT_EQ(x, c.x) << "without zoom";
    EXPECT_EQ(y, c.y);
  }
  canvas->setAllowZoom(true);
  canvas->SetBounds(10, 10, 300, 200);
  for (const Case& c : cases) {
    int x = c.x, y = c.y;
    canvas->transXY(x, y);
    EXPECT_EQ(x, c.cellX) << c.x;
    EXPECT_EQ(y, c.cellY) << c.y;
  }
}

TEST_F(CanvasOnForm, TransXYOnAWideGridDoesNotOverflow) {
  canvas->SetBounds(10, 10, 300, 200);
  canvas->setAllowZoom(true);
  // 400000 x 40 is 16,000,000 cells, under the limit of 2^24, so neither side is cut.
  canvas->initSize(400000, 40);
  canvas->SetBounds(10, 10, 300, 200);
  int x = 299, y = 0;
  canvas->transXY(x, y);
  EXPECT_EQ(x, 398666);  // 400000 * 299 / 300
  // A width of 0 would otherwise be a divisor, so x comes back unchanged.
  canvas->SetBounds(10, 10, 0, 0);
  x = 5;
  canvas->transXY(x, y);
  EXPECT_EQ(x, 5) << "a control without width maps nothing";
}

TEST_F(CanvasOnForm, AGridOfMoreCellsThanGrainPositionsIsLimited) {
  canvas->initSize(100000, 100000);
  ASSERT_NE(in.admin().cells, nullptr);
  EXPECT_EQ(canvas->getInnerWidth(), 100000);
  EXPECT_EQ(canvas->getInnerHeight(), 167);
  // Every grain of the default scene sits on a cell of its own type.
  const TolpAdmin& admin = in.admin();
  ASSERT_GT(admin.grainCount, 0);
  for (int32_t i = 0; i < admin.grainCount; ++i) {
    // The low bits of an entry are its cell index and the top byte its type, which must equal the
    // low four bits of that cell.
    const uint32_t position = admin.grains[i] & TolpAdmin::kPositionMask;
    ASSERT_LT(position, 100000u * 167u);
    ASSERT_EQ(admin.cells[position] & 0x0F, admin.grains[i] >> 24) << i;
  }
}

}  // namespace
