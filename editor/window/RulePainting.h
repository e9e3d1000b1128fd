// Small drawing helpers of the rule windows (GDI).
#pragma once

#include <windows.h>

#include <string>

void fillBox(HDC dc, RECT box, COLORREF colour);
void frameBox(HDC dc, RECT box, COLORREF colour);
// UTF-8 text in one line, centred in the box or from its left edge.
void drawTextIn(HDC dc, RECT box, const std::string& text, COLORREF colour, bool centred);
