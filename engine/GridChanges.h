// Which cells changed since the last frame drawn, so that a display converts
// and puts only those. The grid is compared with a copy of it as it was last
// drawn, a row at a time and, in changed rows, in tiles; the changed tiles are
// merged into few rectangles. Anything that writes cells (the step, the hole
// cycle, drawing, the grain operations, a load) is seen without being told.
// What the grid cannot show (new colours, a moved or exposed picture, another
// zoom) is the display's to report through redrawAll.
//
//   GridChanges changes(kPerCallCells);
//   for (const CellRect& r : changes.collect(a.cells, a.width, a.height)) put(r);
//
// Between two steps a grain that moves changes two cells, so a display that
// converts cells to pixels converts just the changed cells, which collect
// hands it tile by tile, rather than the areas, which merging makes larger.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "TolpRect.h"

// An area of the grid, in cells.
using CellRect = TolpRect;

class GridChanges {
public:
  static constexpr int32_t kTileColumns = 32;  // cells a tile is wide
  static constexpr int32_t kBandRows = 8;      // rows of one band of tiles

  // mergeCells: how many unchanged cells a display would rather draw than
  // make one more call; two areas merge when that saves a call for less.
  explicit GridChanges(int64_t mergeCells = 0) : mergeCells_(mergeCells) {}

  void setMergeCells(int64_t cells) { mergeCells_ = cells; }

  // The next collect reports the whole grid.
  void redrawAll() { copyValid_ = false; }

  // Compares the grid (width x height cells, rows width apart) with the copy,
  // brings the copy up to date and returns the areas that changed, none when
  // nothing did. After redrawAll, a change of size, or the first time: the
  // whole grid, as one rectangle. No grid: nothing.
  const std::vector<CellRect>& collect(const uint8_t* cells, int32_t width, int32_t height);

  // One tile of a row that changed: bit i of cells is set when cell x + i of
  // row y changed.
  struct ChangedTile {
    int32_t x;
    int32_t y;
    uint32_t cells;
  };

  // The same, and calls onTile(const ChangedTile&) for each tile that
  // changed, row by row, as soon as it is found: a display that converts
  // pixels itself converts the changed cells there, while the grid's row is
  // at hand, and puts the areas returned. Not called when the whole grid is
  // reported: then everything is new.
  template <class OnTile>
  const std::vector<CellRect>& collect(const uint8_t* cells, int32_t width, int32_t height, OnTile onTile);

  // The last collect reported the whole grid.
  bool wholeGrid() const { return wholeGrid_; }

private:
  // Starts a collect; false when there is nothing to compare: no grid, or
  // the whole grid is reported.
  bool beginCompare(const uint8_t* cells, int32_t width, int32_t height);
  // Which of the n (at most a tile's) cells at a differ from those at b, a bit each.
  static uint32_t changedCells(const uint8_t* a, const uint8_t* b, size_t n);
  void takeWholeGrid(const uint8_t* cells, int32_t width, int32_t height);
  // Adds the changed tiles of one band (rows first to last) to the rectangles.
  void addBand(int32_t first, int32_t last);
  void addArea(CellRect area);

  int64_t mergeCells_;
  std::vector<uint8_t> copy_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool copyValid_ = false;
  bool wholeGrid_ = false;
  std::vector<CellRect> rects_;
  std::vector<uint8_t> bandTiles_;  // per tile of the band being read: 1 when changed
  std::vector<size_t> open_;      // rectangles that reach the last band that changed
  std::vector<size_t> extended_;  // rectangles that reach the band being read
};

// One pass over both rows, 16 or 8 bytes at a time: reading the grid and its
// copy once is most of what finding the changes costs.
inline uint32_t GridChanges::changedCells(const uint8_t* a, const uint8_t* b, size_t n) {
  if (n != kTileColumns) {
    uint32_t changed = 0;
    for (size_t i = 0; i < n; ++i) changed |= static_cast<uint32_t>(a[i] != b[i]) << i;
    return changed;
  }
#if defined(__SSE2__)
  static_assert(kTileColumns == 32, "two 16-byte halves");
  const auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  const __m128i sameLow = _mm_cmpeq_epi8(load(a), load(b));
  const __m128i sameHigh = _mm_cmpeq_epi8(load(a + 16), load(b + 16));
  if (_mm_movemask_epi8(_mm_and_si128(sameLow, sameHigh)) == 0xFFFF) return 0;
  const auto same = static_cast<uint32_t>(_mm_movemask_epi8(sameLow)) |
                    static_cast<uint32_t>(_mm_movemask_epi8(sameHigh)) << 16;
  return ~same;
#else
  uint32_t changed = 0;
  for (size_t i = 0; i < kTileColumns; i += sizeof(uint64_t)) {
    uint64_t x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    uint64_t difference = x ^ y;
    if (difference == 0) continue;
    // A bit for each byte that differs.
    for (size_t byte = 0; byte < sizeof difference; ++byte, difference >>= 8)
      changed |= static_cast<uint32_t>((difference & 0xFF) != 0) << (i + byte);
  }
  return changed;
#endif
}

template <class OnTile>
const std::vector<CellRect>& GridChanges::collect(const uint8_t* cells, int32_t width, int32_t height,
                                                  OnTile onTile) {
  if (!beginCompare(cells, width, height)) return rects_;
  const size_t rowBytes = static_cast<size_t>(width);
  const int32_t tiles = (width + kTileColumns - 1) / kTileColumns;
  for (int32_t top = 0; top < height; top += kBandRows) {
    bandTiles_.assign(static_cast<size_t>(tiles), 0);
    int32_t first = -1, last = -1;
    const int32_t bottom = std::min(height, top + kBandRows);
    for (int32_t y = top; y < bottom; ++y) {
      const uint8_t* row = cells + static_cast<size_t>(y) * rowBytes;
      uint8_t* copied = copy_.data() + static_cast<size_t>(y) * rowBytes;
      bool rowChanged = false;
      for (int32_t t = 0; t < tiles; ++t) {
        const size_t x = static_cast<size_t>(t) * kTileColumns;
        const size_t n = std::min<size_t>(kTileColumns, rowBytes - x);
        const uint32_t changed = changedCells(row + x, copied + x, n);
        if (changed == 0) continue;
        std::memcpy(copied + x, row + x, n);
        onTile(ChangedTile{static_cast<int32_t>(x), y, changed});
        bandTiles_[static_cast<size_t>(t)] = 1;
        rowChanged = true;
      }
      if (!rowChanged) continue;
      if (first < 0) first = y;
      last = y;
    }
    if (first >= 0) addBand(first, last);
  }
  return rects_;
}
