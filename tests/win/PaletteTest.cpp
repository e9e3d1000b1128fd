// TPalette2: entries, colours and the one GDI palette it owns.
#include <gtest/gtest.h>

#include "Palette.h"

namespace {

// GDI objects of the process. Wine does not count them (always 0); there the
// tests rely on the state of the handles alone.
DWORD gdiObjects() {
  return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
}
bool gdiObjectsCounted() {
  return gdiObjects() != 0;
}

PALETTEENTRY entryOf(HPALETTE palette, UINT index) {
  PALETTEENTRY entry{};
  GetPaletteEntries(palette, index, 1, &entry);
  return entry;
}

TEST(Palette, StartsWithoutGdiPalette) {
  DWORD before = gdiObjects();
  {
    // The inner scope ends the palette before the second count, so that a GDI object it left
    // behind would show.
    TPalette2 palette;
    EXPECT_EQ(palette.handle, nullptr);
    EXPECT_EQ(palette.logPalette->palVersion, 0x300);
  }
  EXPECT_EQ(gdiObjects(), before);
}

TEST(Palette, ColoursKeepRedGreenBlueAndDropTheFlagByte) {
  struct Case {
    int32_t index;
    TColor colour;
    TColor expected;
  };
  // Red is the lowest byte, then green, then blue: 0x02FF8040 has red 0x40, green 0x80 and blue
  // 0xFF, and reads back as 0x00FF8040 without its top byte.
  const Case cases[] = {
      {0, 0x02FF8040, 0x00FF8040},
      {17, 0xFFFFFFFF, 0x00FFFFFF},
      {128, 0x00000001, 0x00000001},
      {255, 0x7F010203, 0x00010203},
  };
  TPalette2 palette;
  for (const Case& c : cases) {
    palette.setColor(c.index, c.colour);
    EXPECT_EQ(palette.getColor(c.index), c.expected) << "index " << c.index;
    const PALETTEENTRY& entry = palette.logPalette->palPalEntry[c.index];
    EXPECT_EQ(entry.peRed, c.expected & 0xFF);
    // No mask is needed, since the top byte of expected is zero in these cases.
    EXPECT_EQ(entry.peBlue, c.expected >> 16);
    EXPECT_EQ(entry.peFlags, PC_NOCOLLAPSE);
  }
  palette.setEntry(3, 0x40, 0x80, 0xFF);
  EXPECT_EQ(palette.getColor(3), 0xFF8040u);
}

TEST(Palette, CreatingAgainLeavesOneGdiPaletteWithTheNewEntries) {
  DWORD before = gdiObjects();
  TPalette2 palette;
  palette.setColor(5, 0x0000FF);
  HPALETTE first = palette.createPalette(256);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(palette.handle, first);
  EXPECT_EQ(palette.entryCount, 256);

  palette.setColor(5, 0x00FF00);
  // GDI copied the entries when the palette was created, so setColor reaches only logPalette; the
  // new colour takes another createPalette.
  EXPECT_EQ(entryOf(first, 5).peRed, 0xFF) << "an existing GDI palette keeps its entries";
  HPALETTE second = palette.createPalette(256);
  ASSERT_NE(second, nullptr);
  // GetObjectType gives 0 for a handle that no longer names an object.
  EXPECT_EQ(GetObjectType(first), 0u) << "the first palette was deleted";
  EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_PAL));
  if (gdiObjectsCounted()) {
    // One more than at the start, not two, because the second palette replaced the first.
    EXPECT_EQ(gdiObjects(), before + 1);
  }
  PALETTEENTRY entry = entryOf(second, 5);
  EXPECT_EQ(entry.peRed, 0);
  EXPECT_EQ(entry.peGreen, 0xFF);
}

TEST(Palette, DestructorDeletesTheGdiPalette) {
  // Declared outside the scope so that the handle's value can still be examined after its owner is
  // gone.
  HPALETTE handle;
  {
    TPalette2 palette;
    handle = palette.createPalette(256);
    ASSERT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_PAL));
  }
  EXPECT_EQ(GetObjectType(handle), 0u);
}

TEST(Palette, EntryCountStaysWithinTheEntriesHeld) {
  struct Case {
    int32_t requested;
    int32_t made;
  };
  // 16 is taken as asked and 256 is the limit, so a request for 300 is cut to 256.
  for (Case c : {Case{16, 16}, Case{256, 256}, Case{300, 256}}) {
    TPalette2 palette;
    HPALETTE handle = palette.createPalette(c.requested);
    ASSERT_NE(handle, nullptr) << c.requested;
    EXPECT_EQ(palette.entryCount, c.made);
    WORD count = 0;
    // For a palette GetObjectW writes just a WORD, the number of entries, so GDI's own count is
    // compared and not only the entryCount field.
    GetObjectW(handle, sizeof(count), &count);
    EXPECT_EQ(count, c.made) << c.requested;
  }
}

}  // namespace
