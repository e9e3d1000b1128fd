#include "GridChanges.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

int64_t areaOf(const CellRect& r) {
  return int64_t{r.width} * r.height;
}

CellRect unionOf(const CellRect& a, const CellRect& b) {
  const int32_t left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int32_t right = std::max(a.x + a.width, b.x + b.width);
  const int32_t bottom = std::max(a.y + a.height, b.y + b.height);
  return CellRect{left, top, right - left, bottom - top};
}

// The cells a union would draw that neither part needs (less, when the parts overlap).
int64_t wasteOf(const CellRect& a, const CellRect& b) {
  return areaOf(unionOf(a, b)) - areaOf(a) - areaOf(b);
}

// Which of the n (at most 32) cells of a tile differ from the copy, a bit
// each. One pass over both rows, 16 or 8 bytes at a time: reading the grid
// and its copy once is most of what finding the changes costs.
uint32_t changedCells(const uint8_t* a, const uint8_t* b, size_t n) {
  if (n != GridChanges::kTileColumns) {
    uint32_t changed = 0;
    for (size_t i = 0; i < n; ++i) changed |= static_cast<uint32_t>(a[i] != b[i]) << i;
    return changed;
  }
#if defined(__SSE2__)
  static_assert(GridChanges::kTileColumns == 32, "two 16-byte halves");
  const auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  const __m128i sameLow = _mm_cmpeq_epi8(load(a), load(b));
  const __m128i sameHigh = _mm_cmpeq_epi8(load(a + 16), load(b + 16));
  if (_mm_movemask_epi8(_mm_and_si128(sameLow, sameHigh)) == 0xFFFF) return 0;
  const auto same = static_cast<uint32_t>(_mm_movemask_epi8(sameLow)) |
                    static_cast<uint32_t>(_mm_movemask_epi8(sameHigh)) << 16;
  return ~same;
#else
  uint32_t changed = 0;
  for (size_t i = 0; i < GridChanges::kTileColumns; i += sizeof(uint64_t)) {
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

}  // namespace

void GridChanges::takeWholeGrid(const uint8_t* cells, int32_t width, int32_t height) {
  wholeGrid_ = true;
  rects_.push_back(CellRect{0, 0, width, height});
  try {
    copy_.assign(cells, cells + static_cast<size_t>(width) * static_cast<size_t>(height));
    width_ = width;
    height_ = height;
    copyValid_ = true;
  } catch (const std::bad_alloc&) {
    // Without room for the copy every frame is drawn whole.
    std::vector<uint8_t>().swap(copy_);
    copyValid_ = false;
  }
}

const std::vector<CellRect>& GridChanges::collect(const uint8_t* cells, int32_t width, int32_t height) {
  rects_.clear();
  tiles_.clear();
  wholeGrid_ = false;
  if (cells == nullptr || width <= 0 || height <= 0) {
    copyValid_ = false;
    return rects_;
  }
  if (!copyValid_ || width != width_ || height != height_) {
    takeWholeGrid(cells, width, height);
    return rects_;
  }
  const size_t rowBytes = static_cast<size_t>(width);
  const int32_t tiles = (width + kTileColumns - 1) / kTileColumns;
  open_.clear();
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
        tiles_.push_back(ChangedTile{static_cast<int32_t>(x), y, changed});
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

void GridChanges::addBand(int32_t first, int32_t last) {
  extended_.clear();
  const int32_t tiles = static_cast<int32_t>(bandTiles_.size());
  const int32_t rows = last - first + 1;
  CellRect run{0, first, 0, rows};
  bool inRun = false;
  for (int32_t t = 0; t < tiles; ++t) {
    if (bandTiles_[static_cast<size_t>(t)] == 0) continue;
    const int32_t x = t * kTileColumns;
    const int32_t right = std::min(width_, x + kTileColumns);
    if (inRun && int64_t{x - (run.x + run.width)} * rows <= mergeCells_) {
      run.width = right - run.x;  // the gap is cheaper than another call
      continue;
    }
    if (inRun) addArea(run);
    run.x = x;
    run.width = right - x;
    inRun = true;
  }
  if (inRun) addArea(run);
  open_.swap(extended_);
}

// Joins the area to a rectangle of the last band that changed, or one of this
// band, when that wastes no more than a call costs; else it starts its own.
void GridChanges::addArea(CellRect area) {
  auto joined = [&](size_t index) {
    CellRect& r = rects_[index];
    if (wasteOf(r, area) > mergeCells_) return false;
    r = unionOf(r, area);
    if (std::find(extended_.begin(), extended_.end(), index) == extended_.end()) extended_.push_back(index);
    return true;
  };
  for (size_t index : open_)
    if (joined(index)) return;
  for (size_t index : extended_)
    if (joined(index)) return;
  extended_.push_back(rects_.size());
  rects_.push_back(area);
}
