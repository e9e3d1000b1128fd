/*
 * Paints over the scene through GDI, in canvas pixels. Cells become pixels by multiplying by the
 * zoom, mostly through cellBox, so the caller passes the zoom the canvas is shown at. Nothing is
 * kept between calls: pens are made, used and deleted within one call, and the device context gets
 * its former objects back. What is drawn later covers what was drawn earlier.
 */
#include "CanvasOverlays.h"

#include <algorithm>
#include <array>

#include "RulePainting.h"

// Right and bottom are exclusive, as GDI expects: cells at x 2, width 3, zoom 4 give left 8 and
// right 20.
RECT cellBox(const CellRect& area, int zoom) {
  return {area.x * zoom, area.y * zoom, (area.x + area.width) * zoom, (area.y + area.height) * zoom};
}

namespace {

// The null brush leaves the scene visible inside. Putting the former pen back also frees `pen`,
// which GDI will not delete while it is selected.
void outline(HDC dc, const RECT& box, HPEN pen) {
  HGDIOBJ previousPen = SelectObject(dc, pen);
  HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, box.left, box.top, box.right, box.bottom);
  SelectObject(dc, previousBrush);
  SelectObject(dc, previousPen);
}

}  // namespace

void frameCells(HDC dc, const CellRect& area, int zoom, COLORREF under, COLORREF over, int width) {
  // The frame lies on the cells' outer edge, inside the box.
  RECT box = cellBox(area, zoom);
  // Half the pen falls on either side of the line, and Rectangle leaves out the right and bottom
  // edge. For a box from 0 to 8, width 3 gives 1 to 7 and width 2 gives 1 to 8; both fill the box
  // to its edge.
  const int inset = width / 2;
  InflateRect(&box, -inset, -inset);
  box.right += 1 - width % 2;
  box.bottom += 1 - width % 2;
  LOGBRUSH brush{BS_SOLID, under, 0};
  HPEN solid = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_MITER,
                            static_cast<DWORD>(width), &brush, 0, nullptr);
  brush.lbColor = over;
  // Dashes and gaps of four pen widths; flat ends keep a dash from growing into the gap where
  // `under` shows.
  const std::array<DWORD, 2> dashes{static_cast<DWORD>(4 * width), static_cast<DWORD>(4 * width)};
  HPEN dashed =
      ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | PS_JOIN_MITER, static_cast<DWORD>(width),
                   &brush, static_cast<DWORD>(dashes.size()), dashes.data());
  outline(dc, box, solid);
  outline(dc, box, dashed);
  DeleteObject(dashed);
  DeleteObject(solid);
}

void drawClip(HDC dc, const SceneClip& clip, CellPoint topLeft, int zoom, const TTolpCanvas& canvas) {
  if (clip.width <= 0 || clip.height <= 0) return;
  std::array<uint32_t, 256> colours{};
  for (int i = 0; i < 256; ++i) {
    const TColor c = canvas.getPaletteColor(i);
    // Swaps red and blue: pure red, 0x0000FF as a TColor, becomes 0xFF0000.
    colours[static_cast<size_t>(i)] = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);  // to 0x00RRGGBB
  }
  std::vector<uint32_t> pixels(clip.cells.size());
  std::transform(clip.cells.begin(), clip.cells.end(), pixels.begin(),
                 [&](uint8_t cell) { return colours[cell]; });
  // Saving and restoring the context undoes the narrowed clip region, which would otherwise cut
  // off later overlays.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, 0, 0, canvas.getInnerWidth() * zoom, canvas.getInnerHeight() * zoom);
  drawPixels(dc, cellBox(clip.at(topLeft), zoom), pixels.data(), clip.width, clip.height);
  RestoreDC(dc, saved);
}

void drawCellPath(HDC dc, const std::vector<CellPoint>& cells, int zoom, int width, COLORREF colour) {
  std::vector<POINT> points;
  // The middle is rounded down: at zoom 5, cell 2 has its middle at pixel 12.
  for (const CellPoint& p : cells) points.push_back({p.x * zoom + zoom / 2, p.y * zoom + zoom / 2});
  HPEN pen = CreatePen(PS_SOLID, std::max(1, width * zoom), colour);
  HGDIOBJ previous = SelectObject(dc, pen);
  Polyline(dc, points.data(), static_cast<int>(points.size()));
  SelectObject(dc, previous);
  DeleteObject(pen);
}
