#include "GridChanges.h"

#include <algorithm>
#include <new>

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

bool GridChanges::beginCompare(const uint8_t* cells, int32_t width, int32_t height) {
  rects_.clear();
  wholeGrid_ = false;
  open_.clear();
  if (cells == nullptr || width <= 0 || height <= 0) {
    copyValid_ = false;
    return false;
  }
  if (!copyValid_ || width != width_ || height != height_) {
    takeWholeGrid(cells, width, height);
    return false;
  }
  return true;
}

const std::vector<CellRect>& GridChanges::collect(const uint8_t* cells, int32_t width, int32_t height) {
  return collect(cells, width, height, [](const ChangedTile&) {});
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
