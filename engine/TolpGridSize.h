// The grid a default scene is made on for a requested size, shared by every
// owner that builds one from a size (the canvas, the Linux display).
#pragma once

#include <algorithm>
#include <cstdint>

#include "Tolpadmin.h"

struct TolpGridSize {
  int32_t width;
  int32_t height;
};

// 32 to 524 288 cells wide, rounded down to a multiple of 4, at least 32 rows
// high, and at most 2^24 cells (the positions a grain entry can hold): a
// taller request gets 2^24 / width rows.
inline TolpGridSize tolpGridSizeFor(int32_t w, int32_t h) {
  constexpr int32_t kMinSide = 32;
  // The widest grid that still has room for kMinSide rows of addressable cells.
  constexpr int32_t kMaxWidth = TolpAdmin::kMaxCells / kMinSide;
  const int32_t width = std::clamp(w, kMinSide, kMaxWidth) & 0xFFFFFC;
  const int32_t height = std::min(std::max(h, kMinSide), TolpAdmin::kMaxCells / width);
  return {width, height};
}
