// The canvas's colours: the engine's colour table is the master copy, the
// palette's entries mirror it, and the palette object and the bitmap's colour
// table are rebuilt from the entries only when asked (initColor).
#include "Tolpcanvas.h"

namespace {
bool isNibble(int index) {
  return index >= 0 && index <= 15;
}
}  // namespace

void TTolpCanvas::storeColor(int index, TColor color) {
  FPalette->setColor(index, color);
  FAdmin->colours[index] = color;
}

void TTolpCanvas::colorsStored(bool redraw) {
  FColorChanged = true;
  if (redraw) ColorChanged();
}

// A foreground colour is one column of the table, so walls and grains keep
// it on every background; colour 0 is entry 0 alone.
void TTolpCanvas::setForeColor(int index, TColor color, bool redraw) {
  if (!isNibble(index)) return;
  if (index == 0) {
    storeColor(0, color);
  } else {
    for (int background = 0; background < 16; ++background) storeColor(16 * background + index, color);
  }
  colorsStored(redraw);
}

TColor TTolpCanvas::getForeColor(int index) const {
  return isNibble(index) ? FPalette->getColor(index) : 0;
}

void TTolpCanvas::setBackgroundColor(int index, TColor color, bool redraw) {
  if (!isNibble(index)) return;
  storeColor(16 * index, color);
  colorsStored(redraw);
}

TColor TTolpCanvas::getBackgroundColor(int index) const {
  return isNibble(index) ? FPalette->getColor(16 * index) : 0;
}

void TTolpCanvas::setPaletteColor(int index, TColor color, bool redraw) {
  if (index < 0 || index > 255) return;
  storeColor(index, color);
  colorsStored(redraw);
}

TColor TTolpCanvas::getPaletteColor(int index) const {
  return index >= 0 && index <= 255 ? FPalette->getColor(index) : 0;
}

void TTolpCanvas::initColor() {
  FPalette->createPalette(256);
  FBitmap->setPalette(FPalette);
  realize();
  FColorChanged = false;
  FChanges.redrawAll();  // every cell may show another colour
}

void TTolpCanvas::realize() {
  if (FPalette == nullptr || FPalette->handle == nullptr) return;
  HDC dc = Canvas()->Handle();
  HPALETTE previous = SelectPalette(dc, FPalette->handle, FALSE);
  RealizePalette(dc);
  SelectPalette(dc, previous, FALSE);
}

void TTolpCanvas::ColorChanged() {
  initColor();
  Invalidate();
}

HPALETTE TTolpCanvas::GetPalette() {
  return FPalette != nullptr ? FPalette->handle : nullptr;
}
