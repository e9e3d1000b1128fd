// How many pixels a side one cell takes on a screen, shared by the saver on
// Windows and the Linux display.
#pragma once

#include <algorithm>
#include <cstdint>

// For a screen of `dpi` dots per inch: whole multiples only, so that every
// grain stays sharp while the scene keeps its apparent size; 1 up to 167
// dpi, 2 from 168, 3 from 264.
inline int32_t tolpCellScaleForDpi(int32_t dpi) {
  return std::max(1, (dpi + 24) / 96);
}
