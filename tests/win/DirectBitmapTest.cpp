// TDirectBitmap: layout of the pixel bytes, the colour table, copies to a
// device context and the failure box.
#include <gtest/gtest.h>

#include <regex>

#include "Directbitmap.h"
#include "WinTestSupport.h"

namespace {

// Writes palette indexes straight into a bitmap's pixel bytes, copies the bitmap to an off-screen
// target and reads the colours back. The fixture gives each index its own colour, so a target
// pixel tells which byte reached it. The tests vary the order of palette, creation, copy and
// release, because the colour table has to survive each order. A pixel still in this colour was
// not written: the low two bytes of a test colour add up to 255, while 0x12 + 0x34 is 70.
constexpr COLORREF kUntouched = RGB(0x12, 0x34, 0x56);

// Every entry a different colour.
TColor testColour(int32_t index) {
  // The low byte is the index itself, which alone keeps the entries distinct. Index 7 gives 7, 248
  // and 3, since 7 * 37 = 259 is cut to eight bits.
  return static_cast<TColor>(index) | static_cast<TColor>(255 - index) << 8 |
         static_cast<TColor>((index * 37) & 0xFF) << 16;
}

class DirectBitmap : public ::testing::Test {
protected:
  DirectBitmap() {
    for (int32_t i = 0; i < 256; ++i) palette.setColor(i, testColour(i));
    palette.createPalette(256);
  }

  // Fills the grid so that every cell tells its position.
  void fillCells() {
    // A row starts width bytes after the one before. The widths filled here (8, 16, 32, 320) are
    // multiples of four, so the four-byte row alignment of Windows bitmaps adds no padding.
    for (int32_t y = 0; y < bitmap.height; ++y)
      for (int32_t x = 0; x < bitmap.width; ++x) bitmap.bits[bitmap.width * y + x] = cellAt(x, y);
  }
  // Wraps at 256: (319, 239) gives 1036, stored as 12. Values repeat, as (3, 0) and (0, 1) both
  // give 3, but a shift by one row or one column always changes the value.
  static uint8_t cellAt(int32_t x, int32_t y) { return static_cast<uint8_t>(x + 3 * y); }

  // Declared before the bitmap and so destroyed after it, which keeps the pointer handed to
  // setPalette valid for the bitmap's whole life.
  TPalette2 palette;
  TDirectBitmap bitmap;
};

TEST_F(DirectBitmap, ByteAtRowYColumnXShowsAtXY) {
  bitmap.createBmp(320, 240);
  ASSERT_NE(bitmap.bits, nullptr);
  EXPECT_EQ(bitmap.width, 320);
  EXPECT_EQ(bitmap.height, 240);
  bitmap.setPalette(&palette);
  fillCells();
  // Larger than 5 + 320 by 7 + 240, so the pixels just outside the copy exist and can be checked.
  PixelTarget target(340, 260, kUntouched);
  bitmap.paintTo(target.dc(), 5, 7);
  for (int32_t y : {0, 1, 100, 239})
    for (int32_t x : {0, 1, 2, 3, 4, 77, 318, 319})
      EXPECT_EQ(target.at(5 + x, 7 + y), rgbOf(testColour(cellAt(x, y)))) << x << "," << y;
  EXPECT_EQ(target.at(4, 7), kUntouched);
  EXPECT_EQ(target.at(5 + 320, 7), kUntouched);
  EXPECT_EQ(target.at(5, 7 + 240), kUntouched);
}

TEST_F(DirectBitmap, StretchToFillsTheRectangle) {
  bitmap.createBmp(8, 4);
  bitmap.setPalette(&palette);
  fillCells();
  PixelTarget target(20, 12, kUntouched);
  // Twice the size both ways, so each cell covers a 2 x 2 block: offset (5, 3) shows cell (2, 1),
  // which holds 5.
  bitmap.stretchTo(target.dc(), 2, 1, 16, 8);
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 16; ++x)
      EXPECT_EQ(target.at(2 + x, 1 + y), rgbOf(testColour(cellAt(x / 2, y / 2)))) << x << "," << y;
  EXPECT_EQ(target.at(18, 9), kUntouched);
}

TEST_F(DirectBitmap, ColourTableSetBeforeCreationIsApplied) {
  bitmap.setPalette(&palette);
  EXPECT_EQ(bitmap.rgbCount, 256);
  bitmap.createBmp(16, 16);
  fillCells();
  PixelTarget target(16, 16, kUntouched);
  bitmap.paintTo(target.dc(), 0, 0);
  EXPECT_EQ(target.at(9, 2), rgbOf(testColour(cellAt(9, 2))));
}

TEST_F(DirectBitmap, ColourTableChangesAtOnceAndCarriesOverRecreation) {
  bitmap.createBmp(16, 16);
  bitmap.setPalette(&palette);
  // Cell (1, 1) holds 4, so entry 4 is the one replaced. Pure green reads the same whichever end
  // red and blue are stored at.
  palette.setColor(cellAt(1, 1), 0x00FF00);
  palette.createPalette(256);
  bitmap.setPalette(&palette);
  fillCells();
  {
    PixelTarget target(16, 16, kUntouched);
    bitmap.paintTo(target.dc(), 0, 0);
    EXPECT_EQ(target.at(1, 1), RGB(0, 0xFF, 0)) << "applied to the existing bitmap";
  }
  // Both handles are kept because createBmp replaces the members. GetObjectType returns 0 for a
  // handle that no longer names an object.
  HBITMAP first = bitmap.dib;
  HDC firstDC = bitmap.memDC;
  bitmap.createBmp(32, 8);
  EXPECT_EQ(GetObjectType(first), 0u) << "the first bitmap was deleted";
  EXPECT_EQ(GetObjectType(firstDC), 0u) << "its memory device context too";
  fillCells();
  PixelTarget target(32, 8, kUntouched);
  bitmap.paintTo(target.dc(), 0, 0);
  EXPECT_EQ(target.at(1, 1), RGB(0, 0xFF, 0));
  EXPECT_EQ(target.at(31, 7), rgbOf(testColour(cellAt(31, 7))));
}

TEST_F(DirectBitmap, NullPaletteChangesNothing) {
  bitmap.setPalette(nullptr);
  EXPECT_EQ(bitmap.rgbTable, nullptr);
}

TEST_F(DirectBitmap, NothingIsCopiedWithoutBitmapOrTarget) {
  PixelTarget target(8, 8, kUntouched);
  bitmap.paintTo(target.dc(), 0, 0);
  bitmap.stretchTo(target.dc(), 0, 0, 8, 8);
  EXPECT_EQ(target.at(0, 0), kUntouched);
  bitmap.createBmp(8, 8);
  bitmap.paintTo(nullptr, 0, 0);
  bitmap.stretchTo(nullptr, 0, 0, 8, 8);
}

TEST_F(DirectBitmap, ReleaseDeletesBitmapAndDeviceContextOnce) {
  bitmap.createBmp(8, 8);
  HBITMAP dib = bitmap.dib;
  HDC memDC = bitmap.memDC;
  bitmap.releaseBmp();
  EXPECT_EQ(bitmap.dib, nullptr);
  EXPECT_EQ(GetObjectType(dib), 0u);
  EXPECT_EQ(GetObjectType(memDC), 0u);
  bitmap.releaseBmp();
}

TEST_F(DirectBitmap, FailedCreationShowsTheBoxAndLeavesNoBitmap) {
  struct Case {
    int32_t width;
    int32_t height;
  };
  // The first size needs 10,000,000,000 bytes, more than 32 bits can count; the second has a
  // negative width.
  for (Case c : {Case{100000, 100000}, Case{-8, 8}}) {
    // Created anew for each case, so exactly one recorded box belongs to this creation.
    MessageBoxCatcher boxes;
    bitmap.createBmp(c.width, c.height);
    ASSERT_EQ(boxes.calls.size(), 1u) << c.width << " x " << c.height;
    const MessageBoxCall& box = boxes.calls[0];
    EXPECT_EQ(box.text, "ERROR");
    std::regex caption("Error no:-?[0-9]+ createBmp\\(" + std::to_string(c.width) + "," +
                       std::to_string(c.height) + "\\)");
    EXPECT_TRUE(std::regex_match(box.caption, caption)) << box.caption;
    EXPECT_EQ(box.flags, static_cast<UINT>(MB_OK));
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(bitmap.dib, nullptr);
    EXPECT_EQ(bitmap.bits, nullptr);
    PixelTarget target(8, 8, kUntouched);
    bitmap.paintTo(target.dc(), 0, 0);
    EXPECT_EQ(target.at(0, 0), kUntouched);
  }
  bitmap.createBmp(8, 8);
  EXPECT_NE(bitmap.bits, nullptr) << "the next creation starts afresh";
}

}  // namespace
