/*
 * Draws boxes, text and pixel pictures with plain GDI calls on a device context the caller owns.
 * The brushes made here are deleted before return, but drawTextIn leaves its text colour and
 * background mode set in that context, and drawPixels its stretch mode.
 */
#include "RulePainting.h"

#include "SysUtils.h"

void fillBox(HDC dc, RECT box, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &box, brush);
  DeleteObject(brush);
}

void frameBox(HDC dc, RECT box, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc, &box, brush);
  DeleteObject(brush);
}

void drawTextIn(HDC dc, RECT box, const std::string& text, COLORREF colour, bool centred) {
  std::wstring wide = Utf8ToWide(text);
  SetTextColor(dc, colour);
  // Without this the text would be drawn on a block of the context's background colour.
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box,
            (centred ? DT_CENTER : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void drawPixels(HDC dc, RECT box, const uint32_t* pixels, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, 0, 0, width, height,
                pixels, &info, DIB_RGB_COLORS, SRCCOPY);
}
