#include "PictureScaler.h"

#include <cstring>

namespace {

std::vector<int32_t> nearestCells(int32_t cells, int32_t pixels) {
  std::vector<int32_t> map(static_cast<size_t>(pixels));
  for (int32_t p = 0; p < pixels; ++p)
    map[static_cast<size_t>(p)] = static_cast<int32_t>(int64_t{p} * cells / pixels);
  return map;
}

}  // namespace

void PictureScaler::setSizes(int32_t gridWidth, int32_t gridHeight, int32_t pictureWidth,
                             int32_t pictureHeight) {
  gridWidth_ = gridWidth;
  columns_ = nearestCells(gridWidth, pictureWidth);
  rows_ = nearestCells(gridHeight, pictureHeight);
}

void PictureScaler::paint(const uint8_t* cells, const ColourTable& table, uint32_t* pixels,
                          size_t pixelsPerRow) const {
  const size_t width = columns_.size();
  for (size_t y = 0; y < rows_.size(); ++y) {
    uint32_t* out = pixels + y * pixelsPerRow;
    if (y > 0 && rows_[y] == rows_[y - 1]) {
      // A zoomed row repeats the one above.
      std::memcpy(out, out - pixelsPerRow, width * sizeof *out);
      continue;
    }
    const uint8_t* row = cells + static_cast<size_t>(rows_[y]) * static_cast<size_t>(gridWidth_);
    for (size_t x = 0; x < width; ++x) out[x] = table[row[columns_[x]]];
  }
}
