// Small drawing helpers of the editor's windows (GDI).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

void fillBox(HDC dc, RECT box, COLORREF colour);
void frameBox(HDC dc, RECT box, COLORREF colour);
// UTF-8 text in one line, centred in the box or from its left edge.
void drawTextIn(HDC dc, RECT box, const std::string& text, COLORREF colour, bool centred);

// Pixels 0x00RRGGBB, `width` x `height` of them row by row from the top,
// drawn stretched over the box.
void drawPixels(HDC dc, RECT box, const uint32_t* pixels, int width, int height);
