/*
 * Collects colours in a heap-allocated LOGPALETTE and builds a GDI palette from them on request.
 * The object owns both, and createPalette must run again before a changed entry reaches handle.
 */
#include "Palette.h"

#include <cstdlib>

namespace {
// The structure holds one entry itself; room for 256 more, as GDI expects.
constexpr size_t kLogPaletteBytes = sizeof(LOGPALETTE) + TPalette2::kMaxEntries * sizeof(PALETTEENTRY);
// LOGPALETTE is 8 bytes, two WORDs and one 4-byte entry, so the sum is 8 + 256 * 4 = 1032.
static_assert(kLogPaletteBytes == 1032, "LOGPALETTE with 256 extra entries");
}  // namespace

TPalette2::TPalette2()
    : entryCount(0), handle(nullptr), logPalette(static_cast<LOGPALETTE*>(std::calloc(1, kLogPaletteBytes))) {
  logPalette->palVersion = 0x300;
}

TPalette2::~TPalette2() {
  if (handle != nullptr) DeleteObject(handle);
  std::free(logPalette);
}

// The index is not checked: it must lie in 0 to 255.
void TPalette2::setEntry(int32_t index, uint8_t red, uint8_t green, uint8_t blue) {
  PALETTEENTRY& entry = logPalette->palPalEntry[index];
  entry.peRed = red;
  entry.peGreen = green;
  entry.peBlue = blue;
  // Asks GDI to give the colour a system palette slot of its own instead of matching it to an
  // equal one.
  entry.peFlags = PC_NOCOLLAPSE;
}

// Red is the lowest byte of a TColor, so 0x0000FF sets red to 255.
void TPalette2::setColor(int32_t index, TColor color) {
  setEntry(index, static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8),
           static_cast<uint8_t>(color >> 16));
}

TColor TPalette2::getColor(int32_t index) const {
  const PALETTEENTRY& entry = logPalette->palPalEntry[index];
  return static_cast<TColor>(entry.peRed) | static_cast<TColor>(entry.peGreen) << 8 |
         static_cast<TColor>(entry.peBlue) << 16;
}

HPALETTE TPalette2::createPalette(int32_t count) {
  // More entries than the structure holds would make GDI read past it.
  if (count < 0) count = 0;
  if (count > kMaxEntries) count = kMaxEntries;
  entryCount = count;
  if (handle != nullptr) {
    DeleteObject(handle);
    handle = nullptr;
  }
  logPalette->palNumEntries = static_cast<WORD>(count);
  handle = CreatePalette(logPalette);
  return handle;
}
