// Sizing, zoom and painting: the grid follows the control's size, or with
// AllowZoom is made once and stretched over the control.
#include <algorithm>
#include <cstring>
#include <new>

#include "Tolpcanvas.h"

namespace {

// DIB rows are padded to whole 32-bit words.
int32_t bitmapStride(int32_t width) {
  // Adding 3 and clearing the two low bits rounds up to a multiple of 4: 238 gives 241 & ~3 = 240,
  // and 240 stays 240.
  return (width + 3) & ~3;
}

}  // namespace

bool TTolpCanvas::hasGrid() const {
  return FAdmin->cells != nullptr;
}

// Never sized, and no grid either: a grid made while the control had no
// width must not have its size changed under it by InnerWidth/InnerHeight.
bool TTolpCanvas::neverSized() const {
  return FSizedWidth == 0 && !hasGrid();
}

void TTolpCanvas::attachGrid() {
  // The swap frees the old buffer at once. An empty FUnpaddedCells also tells copyToScreen that
  // the cells already lie in the bitmap's own memory.
  std::vector<uint8_t>().swap(FUnpaddedCells);
  uint8_t* cells = FBitmap->dib != nullptr ? FBitmap->bits : nullptr;
  // The cell rows follow each other without gaps, so the DIB bits can serve as the grid only when
  // the width is a multiple of 4. Other widths get a buffer of their own.
  if (cells != nullptr && bitmapStride(FBitmap->width) != FBitmap->width) {
    try {
      FUnpaddedCells.assign(static_cast<size_t>(FBitmap->width) * static_cast<size_t>(FBitmap->height), 0);
      cells = FUnpaddedCells.data();
    } catch (const std::bad_alloc&) {
      // The bitmap goes too, so that a canvas without cells has nothing to paint either.
      FBitmap->releaseBmp();
      cells = nullptr;
    }
  }
  FAdmin->cells = cells;
}

void TTolpCanvas::initSize(int w, int h) {
  // The control's size is remembered here, not w and h, because Paint compares it with the control
  // to notice a resize.
  FSizedWidth = Width();
  FSizedHeight = Height();
  const GridSize size = gridSizeFor(w, h);
  FBitmap->createBmp(size.width, size.height);
  FAdmin->width = FBitmap->width;
  FAdmin->height = FBitmap->height;
  attachGrid();
  FAdmin->buildScene();
  for (int i = 0; i < 256; ++i) setPaletteColor(i, FAdmin->colours[i], false);
  initColor();
}

void TTolpCanvas::setSize() {
  FBitmap->createBmp(FAdmin->width, FAdmin->height);
  initColor();
  attachGrid();
  // Taken from the grid, not the control: without AllowZoom, the next Paint calls initSize unless
  // the control has exactly this size.
  FSizedWidth = FAdmin->width;
  FSizedHeight = FAdmin->height;
}

int TTolpCanvas::getInnerWidth() const {
  return FAdmin->width;
}

int TTolpCanvas::getInnerHeight() const {
  return FAdmin->height;
}

void TTolpCanvas::setInnerWidth(int w) {
  if (neverSized()) {
    FAdmin->width = w;  // waits for the first sizing
    return;
  }
  initSize(w, getInnerHeight());
  // Read back after initSize, since gridSizeFor decides the final width and it may differ from w.
  if (!FAllowZoom) SetWidth(getInnerWidth());
}

void TTolpCanvas::setInnerHeight(int h) {
  if (neverSized()) {
    FAdmin->height = h;
    return;
  }
  initSize(getInnerWidth(), h);
  if (!FAllowZoom) SetHeight(getInnerHeight());
}

void TTolpCanvas::setAllowZoom(bool b) {
  FAllowZoom = b;
  if (!b) SetBounds(Left(), Top(), getInnerWidth(), getInnerHeight());
}

void TTolpCanvas::transXY(int& x, int& y) const {
  if (!FAllowZoom) return;
  // In 64 bits: a wide grid times a pointer position overflows 32.
  auto scale = [](int value, int inner, int outer) {
    if (outer <= 0) return value;
    // Multiplying before dividing keeps the precision: with 240 cells over 480 pixels, position
    // 101 gives 24240 / 480 = 50.
    const int64_t scaled = static_cast<int64_t>(inner) * value / outer;
    // The clamp only protects the narrowing to int. A pointer outside the control still gives a
    // position outside the grid, so the result is not yet a valid cell index.
    return static_cast<int>(std::clamp<int64_t>(scaled, INT32_MIN, INT32_MAX));
  };
  x = scale(x, getInnerWidth(), Width());
  y = scale(y, getInnerHeight(), Height());
}

int TTolpCanvas::getScanLine() const {
  return FAdmin->width;
}

void TTolpCanvas::Paint() {
  if (Width() != FSizedWidth || Height() != FSizedHeight) {
    // With AllowZoom, the first paint uses the sizes that setInnerWidth and setInnerHeight stored,
    // and later resizes leave the grid alone.
    if (!FAllowZoom)
      initSize(Width(), Height());
    else if (neverSized())
      initSize(getInnerWidth(), getInnerHeight());
  }
  // Whatever was on screen is lost: all of the grid.
  FChanges.redrawAll();
  copyToScreen();
}

void TTolpCanvas::copyToScreen() {
  if (FBitmap->dib == nullptr) return;
  // Rows move from the gapless buffer to their padded places: at width 238, row 2 is read at
  // offset 476 and written at 480.
  if (!FUnpaddedCells.empty()) {
    const size_t width = static_cast<size_t>(FBitmap->width);
    const size_t stride = static_cast<size_t>(bitmapStride(FBitmap->width));
    for (size_t row = 0; row < static_cast<size_t>(FBitmap->height); ++row)
      std::memcpy(FBitmap->bits + row * stride, FUnpaddedCells.data() + row * width, width);
  }
  HDC dc = Canvas()->Handle();
  HPALETTE previous = FPalette->handle != nullptr ? SelectPalette(dc, FPalette->handle, FALSE) : nullptr;
  drawChanges(dc);
  if (previous != nullptr) SelectPalette(dc, previous, FALSE);
}

// Gives the pixels per cell, or 0 when that is not one whole number for both directions. A 240 x
// 260 grid gives 2 on a 480 x 520 control, but 0 on 480 x 260.
int TTolpCanvas::shownCellScale() const {
  if (!FAllowZoom) return 1;
  const int w = getInnerWidth(), h = getInnerHeight();
  if (w <= 0 || h <= 0 || Width() % w != 0 || Height() % h != 0 || Width() / w != Height() / h) return 0;
  return Width() / w;
}

void TTolpCanvas::drawChanges(HDC dc) {
  const int scale = shownCellScale();
  // Pixels drawn at another scale no longer match the cells, so partial updates would leave old
  // picture between them.
  if (scale != FShownScale) FChanges.redrawAll();
  FShownScale = scale;
  // Only a whole scale puts cell edges on pixel edges, so that parts can be copied alone: at scale
  // 2, an area at x 5 and 3 wide lands at pixel 10, 6 wide. At 0 the whole bitmap is stretched.
  if (scale > 0) {
    const std::vector<CellRect>& areas = FChanges.collect(FAdmin->cells, FAdmin->width, FAdmin->height);
    if (!FChanges.wholeGrid()) {
      for (const CellRect& a : areas)
        FBitmap->copyPartTo(dc, a.x * scale, a.y * scale, a.width * scale, a.height * scale, a.x, a.y,
                            a.width, a.height);
      return;
    }
  }
  if (FAllowZoom)
    FBitmap->stretchTo(dc, 0, 0, Width(), Height());
  else
    FBitmap->paintTo(dc, 0, 0);
}
