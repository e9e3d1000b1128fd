// A rectangle of cells or of pixels: its top-left corner and its size.
#pragma once

#include <cstdint>

struct TolpRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const TolpRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
  bool operator!=(const TolpRect& o) const { return !(*this == o); }
};
