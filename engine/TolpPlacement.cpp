/*
 * Both axes go through one helper, which clamps the picture to the area or centres it. Random
 * placement keeps the resulting extents and redraws only the start of an axis that has room left.
 */
#include "TolpPlacement.h"

namespace {

// One direction of the rule: the start and extent of the picture.
void fitSpan(int64_t size, int32_t areaStart, int32_t areaSize, int32_t& start, int32_t& extent,
             bool& shrunk) {
  if (size > areaSize) {
    start = areaStart;
    extent = areaSize;
    // Set here but never cleared, so one clamped axis marks the whole fit.
    shrunk = true;
  } else {
    // An area of 10 starting at 5 and a size of 7 give 5 + 3 / 2 = 6.
    start = areaStart + static_cast<int32_t>((areaSize - size) / 2);
    extent = static_cast<int32_t>(size);
  }
}

}  // namespace

TolpFit tolpFitOnArea(int64_t width, int64_t height, const TolpRect& area) {
  TolpFit fit;
  fitSpan(width, area.x, area.width, fit.bounds.x, fit.bounds.width, fit.shrunk);
  fitSpan(height, area.y, area.height, fit.bounds.y, fit.bounds.height, fit.shrunk);
  return fit;
}

TolpFit tolpPlaceAtRandom(int64_t width, int64_t height, const TolpRect& area, const TolpRandom& random) {
  TolpFit fit = tolpFitOnArea(width, height, area);
  const int32_t dx = area.width - fit.bounds.width;
  const int32_t dy = area.height - fit.bounds.height;
  fit.bounds.x = area.x + (dx > 0 ? random() % dx : 0);
  fit.bounds.y = area.y + (dy > 0 ? random() % dy : 0);
  return fit;
}
