/*
 * Resolves flagged system colours and creates a canvas's device context when first needed.
 */
#include "Graphics.h"

COLORREF ColorToRGB(TColor Color) {
  if ((Color & 0xFF000000) == 0xFF000000) return GetSysColor(static_cast<int>(Color & 0xFF));
  return Color;
}

HDC TCanvas::Handle() {
  if (FHandle == nullptr) CreateHandle();
  return FHandle;
}
