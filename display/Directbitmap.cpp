/*
 * Keeps an 8-bit DIB section selected into its own memory device context and copies it, whole or
 * in part, to other contexts. createBmp builds the pair and releaseBmp takes it down, while the
 * colours given to setPalette are kept outside the bitmap and handed to each new one. A null dib
 * marks the state without a bitmap, in which the copying methods do nothing.
 */
#include "Directbitmap.h"

#include "Dialogs.h"

namespace {

// Header and a colour part that, under DIB_PAL_COLORS, reads as 256 palette
// indices 0; the real colours come from the colour table. Shared by all
// bitmaps: only the size fields change.
struct BitmapInfo256 {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[TPalette2::kMaxEntries];
};
// Static storage starts zeroed, and createBmp relies on that for the header fields it does not
// set, such as biCompression, where 0 means BI_RGB.
BitmapInfo256 bitmapInfo;

}  // namespace

TDirectBitmap::TDirectBitmap()
    : memDC(nullptr),
      dib(nullptr),
      oldBitmap(nullptr),
      bits(nullptr),
      rgbTable(nullptr),
      rgbCount(0),
      width(0),
      height(0) {}

TDirectBitmap::~TDirectBitmap() {
  releaseBmp();
  delete[] rgbTable;
}

void TDirectBitmap::createBmp(int32_t width, int32_t height) {
  releaseBmp();
  // Stored before the bitmap exists, so the size stays set after a failure; dib tells whether
  // there is a bitmap, not the size.
  this->width = width;
  this->height = height;
  bitmapInfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bitmapInfo.bmiHeader.biWidth = width;
  bitmapInfo.bmiHeader.biHeight = -height;  // top-down: row 0 first
  bitmapInfo.bmiHeader.biPlanes = 1;
  bitmapInfo.bmiHeader.biBitCount = 8;
  memDC = CreateCompatibleDC(nullptr);
  void* pixels = nullptr;
  dib = CreateDIBSection(memDC, reinterpret_cast<BITMAPINFO*>(&bitmapInfo), DIB_PAL_COLORS, &pixels, nullptr,
                         0);
  if (dib == nullptr) {
    DeleteDC(memDC);
    memDC = nullptr;
    char caption[256];
    wsprintfA(caption, "Error no:%d createBmp(%d,%d)", static_cast<int>(GetLastError()), width, height);
    bits = nullptr;
    ShowMessageBox(nullptr, "ERROR", caption, MB_OK);
    return;
  }
  bits = static_cast<uint8_t*>(pixels);
  oldBitmap = SelectObject(memDC, dib);
  if (rgbTable != nullptr) SetDIBColorTable(memDC, 0, static_cast<UINT>(rgbCount), rgbTable);
}

void TDirectBitmap::releaseBmp() {
  if (dib == nullptr) return;
  // GDI does not delete a bitmap that is still selected into a device context, so the displaced
  // one goes back in first.
  SelectObject(memDC, oldBitmap);
  DeleteDC(memDC);
  DeleteObject(dib);
  // Clearing dib makes a second release harmless. bits, width and height keep their old values, so
  // bits must not be used while dib is null.
  dib = nullptr;
}

void TDirectBitmap::setPalette(const TPalette2* palette) {
  if (palette == nullptr) return;
  if (rgbTable == nullptr) rgbTable = new RGBQUAD[TPalette2::kMaxEntries];
  for (int32_t i = 0; i < palette->entryCount; ++i) {
    const PALETTEENTRY& entry = palette->logPalette->palPalEntry[i];
    rgbTable[i].rgbRed = entry.peRed;
    rgbTable[i].rgbGreen = entry.peGreen;
    rgbTable[i].rgbBlue = entry.peBlue;
    rgbTable[i].rgbReserved = 0;
  }
  rgbCount = palette->entryCount;
  // The colour table belongs to the bitmap selected in memDC. Without one, the colours wait in
  // rgbTable for the next createBmp.
  if (dib != nullptr) SetDIBColorTable(memDC, 0, static_cast<UINT>(rgbCount), rgbTable);
}

void TDirectBitmap::paintTo(HDC dc, int32_t x, int32_t y) {
  if (dib == nullptr || dc == nullptr) return;
  BitBlt(dc, x, y, width, height, memDC, 0, 0, SRCCOPY);
}

void TDirectBitmap::stretchTo(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (dib == nullptr || dc == nullptr) return;
  StretchBlt(dc, x, y, w, h, memDC, 0, 0, width, height, SRCCOPY);
}

void TDirectBitmap::copyPartTo(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX, int32_t srcY,
                               int32_t srcW, int32_t srcH) {
  if (dib == nullptr || dc == nullptr) return;
  if (w == srcW && h == srcH)
    BitBlt(dc, x, y, w, h, memDC, srcX, srcY, SRCCOPY);
  else
    StretchBlt(dc, x, y, w, h, memDC, srcX, srcY, srcW, srcH, SRCCOPY);
}
