#include "Placement.h"

namespace {

// One direction of the rule: the start and extent of the canvas.
void fitSpan(int size, int areaStart, int areaSize, int& start, int& extent, bool& shrunk) {
  if (size > areaSize) {
    start = areaStart;
    extent = areaSize;
    shrunk = true;
  } else {
    start = areaStart + (areaSize - size) / 2;
    extent = size;
  }
}

}  // namespace

CanvasFit FitCanvas(int width, int height, const PlaceRect& area) {
  CanvasFit fit{{0, 0, 0, 0}, false};
  fitSpan(width, area.left, area.width, fit.bounds.left, fit.bounds.width, fit.shrunk);
  fitSpan(height, area.top, area.height, fit.bounds.top, fit.bounds.height, fit.shrunk);
  return fit;
}
