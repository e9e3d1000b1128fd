/*
 * Paints grid cells into a pixel buffer through two maps, from picture column to grid column and
 * from picture row to grid row. setSizes builds both, with a whole zoom factor for each side, and
 * has to run before painting. Painting the whole picture goes through the rectangle overload; a
 * tile takes that route too, by way of pixelsShowing, unless both sides have a whole zoom, when
 * its changed cells are written straight as blocks.
 */
#include "PictureScaler.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Rounds down, in 64 bits so the product cannot overflow: 3 cells over 7 pixels give 0 0 0 1 1 2
// 2. The values never fall, which pixelSpan's binary search needs.
std::vector<int32_t> nearestCells(int32_t cells, int32_t pixels) {
  std::vector<int32_t> map(static_cast<size_t>(pixels));
  for (int32_t p = 0; p < pixels; ++p)
    map[static_cast<size_t>(p)] = static_cast<int32_t>(int64_t{p} * cells / pixels);
  return map;
}

// k when pixels are k times the cells, else 0.
int32_t wholeZoom(int32_t cells, int32_t pixels) {
  // 320 cells on 960 pixels give 3, on 1000 pixels 0.
  return cells > 0 && pixels >= cells && pixels % cells == 0 ? pixels / cells : 0;
}

}  // namespace

void PictureScaler::setSizes(int32_t gridWidth, int32_t gridHeight, int32_t pictureWidth,
                             int32_t pictureHeight) {
  gridWidth_ = gridWidth;
  columns_ = nearestCells(gridWidth, pictureWidth);
  rows_ = nearestCells(gridHeight, pictureHeight);
  zoom_ = wholeZoom(gridWidth, pictureWidth);
  rowZoom_ = wholeZoom(gridHeight, pictureHeight);
}

void PictureScaler::paint(const uint8_t* cells, const ColourTable& table, uint32_t* pixels,
                          size_t pixelsPerRow) const {
  paint(cells, table, pixels, pixelsPerRow,
        PictureRect{0, 0, static_cast<int32_t>(columns_.size()), static_cast<int32_t>(rows_.size())});
}

void PictureScaler::paint(const uint8_t* cells, const ColourTable& table, uint32_t* pixels,
                          size_t pixelsPerRow, const PictureRect& part) const {
  const size_t left = static_cast<size_t>(part.x), width = static_cast<size_t>(part.width);
  const size_t top = static_cast<size_t>(part.y), bottom = top + static_cast<size_t>(part.height);
  for (size_t y = top; y < bottom; ++y) {
    uint32_t* out = pixels + y * pixelsPerRow + left;
    // The part's first row is converted even when the row above shows the same cells, since that
    // row lies outside the part and may hold older pixels.
    if (y > top && rows_[y] == rows_[y - 1]) {
      // A zoomed row repeats the one above.
      std::memcpy(out, out - pixelsPerRow, width * sizeof *out);
      continue;
    }
    const uint8_t* row = cells + static_cast<size_t>(rows_[y]) * static_cast<size_t>(gridWidth_);
    if (zoom_ == 1) {
      row += left;
      for (size_t x = 0; x < width; ++x) out[x] = table[row[x]];
    } else if (zoom_ > 1 && left % static_cast<size_t>(zoom_) == 0 &&
               width % static_cast<size_t>(zoom_) == 0) {
      // Whole cells: each colour looked up once and written zoom times.
      const size_t k = static_cast<size_t>(zoom_);
      // With zoom_ 3, a left of 6 and a width of 9 start at cell 2 and write 3 cells.
      row += left / k;
      for (size_t c = 0; c < width / k; ++c) {
        const uint32_t colour = table[row[c]];
        for (size_t i = 0; i < k; ++i) *out++ = colour;
      }
    } else {
      for (size_t x = 0; x < width; ++x) out[x] = table[row[columns_[left + x]]];
    }
  }
}

void PictureScaler::paint(const uint8_t* cells, const ColourTable& table, uint32_t* pixels,
                          size_t pixelsPerRow, const GridChanges::ChangedTile& tile) const {
  // The bit scans below are undefined for zero.
  if (tile.cells == 0) return;
  const uint8_t* row = cells + static_cast<size_t>(tile.y) * static_cast<size_t>(gridWidth_);
  if (zoom_ == 0 || rowZoom_ == 0) {
    // Another stretch: the pixels of the cells from the first changed to the last.
    const int32_t first = __builtin_ctz(tile.cells), last = 31 - __builtin_clz(tile.cells);
    // Bits 2 and 5 give a rectangle four cells wide, so the unchanged cells 3 and 4 are painted
    // again.
    const PictureRect part = pixelsShowing(CellRect{tile.x + first, tile.y, last - first + 1, 1});
    if (part.width > 0 && part.height > 0) paint(cells, table, pixels, pixelsPerRow, part);
    return;
  }
  // K x K pixels a cell: each changed cell's block.
  const size_t kx = static_cast<size_t>(zoom_), ky = static_cast<size_t>(rowZoom_);
  uint32_t* const top = pixels + static_cast<size_t>(tile.y) * ky * pixelsPerRow;
  // Clears the lowest set bit each round: 10100 in binary visits columns 2 and 4 of the tile.
  for (uint32_t changed = tile.cells; changed != 0; changed &= changed - 1) {
    const size_t x = static_cast<size_t>(tile.x) + static_cast<size_t>(__builtin_ctz(changed));
    const uint32_t colour = table[row[x]];
    uint32_t* out = top + x * kx;
    for (size_t line = 0; line < ky; ++line, out += pixelsPerRow)
      for (size_t i = 0; i < kx; ++i) out[i] = colour;
  }
}

namespace {

// The pixels [first, end) of a side whose pixel-to-cell map is map that show
// the cells [from, to).
std::pair<int32_t, int32_t> pixelSpan(const std::vector<int32_t>& map, int32_t from, int32_t to) {
  // In a map 0 2 4 cell 1 has no pixel: both searches stop at index 1 and the span is empty.
  const auto first = std::lower_bound(map.begin(), map.end(), from);
  const auto end = std::lower_bound(first, map.end(), to);
  return {static_cast<int32_t>(first - map.begin()), static_cast<int32_t>(end - map.begin())};
}

}  // namespace

PictureRect PictureScaler::pixelsShowing(const CellRect& area) const {
  if (zoom_ > 0 && rowZoom_ > 0)
    return PictureRect{area.x * zoom_, area.y * rowZoom_, area.width * zoom_, area.height * rowZoom_};
  const auto [left, right] = pixelSpan(columns_, area.x, area.x + area.width);
  const auto [top, bottom] = pixelSpan(rows_, area.y, area.y + area.height);
  return PictureRect{left, top, right - left, bottom - top};
}
