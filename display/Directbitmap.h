// An 8-bit top-down DIB section in a memory device context: its pixel bytes
// are the cell grid (row y, column x at bits + width * y + x when width is a
// multiple of 4) and its colour table gives each byte value its colour.
// Showing a frame is one BitBlt or StretchBlt, or one for each part that changed.
#pragma once

#include <windows.h>

#include <cstdint>

#include "Palette.h"

class TDirectBitmap {
public:
  HDC memDC;
  HBITMAP dib;        // null when there is no bitmap
  HGDIOBJ oldBitmap;  // what selecting dib displaced in memDC
  uint8_t* bits;      // null after a failed createBmp
  RGBQUAD* rgbTable;  // 256 entries once setPalette ran; kept across createBmp
  int32_t rgbCount;
  int32_t width;
  int32_t height;

  TDirectBitmap();
  ~TDirectBitmap();
  TDirectBitmap(const TDirectBitmap&) = delete;
  TDirectBitmap& operator=(const TDirectBitmap&) = delete;

  // Replaces the bitmap with a new one of that size (pixels not initialised)
  // in the colours set so far. A failure is shown in a message box and
  // leaves no bitmap.
  void createBmp(int32_t width, int32_t height);
  void releaseBmp();
  void setPalette(const TPalette2* palette);
  void paintTo(HDC dc, int32_t x, int32_t y);
  void stretchTo(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h);
  // Copies the part of the bitmap at (srcX, srcY), srcW x srcH, into the
  // rectangle of w x h at (x, y) of dc: 1:1 when the sizes match, else stretched.
  void copyPartTo(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX, int32_t srcY,
                  int32_t srcW, int32_t srcH);
};
