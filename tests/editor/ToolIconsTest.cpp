#include <gtest/gtest.h>

#include "ToolIcons.h"

namespace {

constexpr int kIcons = static_cast<int>(IconId::Count);

IconPicture doubled(const IconPicture& icon) {
  IconPicture big{2 * icon.size, std::vector<uint32_t>(4 * icon.pixels.size())};
  for (int y = 0; y < big.size; ++y)
    for (int x = 0; x < big.size; ++x)
      big.pixels[static_cast<size_t>(y) * big.size + x] = icon.at(x / 2, y / 2);
  return big;
}

// From 96 to 192 dots per inch: every pixel drawn or not, never half, and
// every icon something on a clear ground.
TEST(ToolIcons, EveryIconAtEverySizeIsDrawnWithWholePixels) {
  for (int size = 16; size <= 32; ++size)
    for (int i = 0; i < kIcons; ++i) {
      const IconPicture icon = drawIcon(static_cast<IconId>(i), size);
      ASSERT_EQ(icon.size, size);
      ASSERT_EQ(icon.pixels.size(), static_cast<size_t>(size * size));
      int drawn = 0;
      for (uint32_t pixel : icon.pixels) {
        ASSERT_TRUE(pixel >> 24 == 0 || pixel >> 24 == 0xFF) << "icon " << i << " at " << size;
        drawn += pixel >> 24 == 0xFF;
      }
      EXPECT_GT(drawn, size) << "icon " << i << " at " << size;
      EXPECT_LT(drawn, size * size) << "icon " << i << " at " << size;
    }
}

// Edges fall on whole pixels: an icon of upright rectangles alone is at 32
// pixels exactly its 16-pixel picture, each pixel doubled.
TEST(ToolIcons, RectanglesKeepTheirEdgesAtTwiceTheSize) {
  for (IconId icon : {IconId::Save, IconId::Pause, IconId::Wall, IconId::Background, IconId::Rectangle,
                      IconId::Select, IconId::ZoomFit})
    EXPECT_EQ(drawIcon(icon, 32).pixels, doubled(drawIcon(icon, 16)).pixels) << static_cast<int>(icon);
}

TEST(ToolIcons, AreAllDifferentAndRedoMirrorsUndo) {
  for (int a = 0; a < kIcons; ++a)
    for (int b = a + 1; b < kIcons; ++b)
      EXPECT_NE(drawIcon(static_cast<IconId>(a), 16).pixels, drawIcon(static_cast<IconId>(b), 16).pixels)
          << a << " and " << b;
  const IconPicture undo = drawIcon(IconId::Undo, 24), redo = drawIcon(IconId::Redo, 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) ASSERT_EQ(redo.at(x, y), undo.at(23 - x, y)) << x << "," << y;
}

}  // namespace
