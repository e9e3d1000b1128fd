// A square picture with an alpha channel, as an icon holds it.
#pragma once

#include <cstdint>
#include <vector>

struct IconImage {
  int32_t size = 0;             // width and height in pixels
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows from the top
};
