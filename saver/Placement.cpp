/*
 * Works out where a canvas goes in three steps: MonitorAreas clips the monitors to the window,
 * PickArea chooses one of those areas, and PlaceOnArea or FitCanvas sets the canvas on it. Widths
 * and heights passed in are the canvas's own, since fitting happens only in the last step. No
 * state is kept between calls.
 */
#include "Placement.h"

#include <algorithm>

namespace {

// One direction of the rule: the start and extent of the canvas.
void fitSpan(int size, int areaStart, int areaSize, int& start, int& extent, bool& shrunk) {
  if (size > areaSize) {
    start = areaStart;
    extent = areaSize;
    // Only ever set, never cleared, so a shrink in one direction survives the call for the other;
    // the caller starts it at false.
    shrunk = true;
  } else {
    // The difference is not negative in this branch, so the division rounds down: 5 in an area of
    // 10 starts 2 in.
    start = areaStart + (areaSize - size) / 2;
    extent = size;
  }
}

bool fitsIn(int width, int height, const PlaceRect& area) {
  return width <= area.width && height <= area.height;
}

}  // namespace

CanvasFit FitCanvas(int width, int height, const PlaceRect& area) {
  CanvasFit fit{{0, 0, 0, 0}, false};
  fitSpan(width, area.left, area.width, fit.bounds.left, fit.bounds.width, fit.shrunk);
  fitSpan(height, area.top, area.height, fit.bounds.top, fit.bounds.height, fit.shrunk);
  return fit;
}

std::vector<PlaceRect> MonitorAreas(const std::vector<PlaceRect>& monitors, size_t& primary,
                                    const PlaceRect& window) {
  std::vector<PlaceRect> areas;
  size_t primaryArea = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const PlaceRect& m = monitors[i];
    // In 64 bits: right and bottom edges of far monitors overflow 32.
    const long long left = std::max<long long>(m.left, window.left);
    const long long top = std::max<long long>(m.top, window.top);
    const long long right = std::min<long long>(0LL + m.left + m.width, 0LL + window.left + window.width);
    const long long bottom = std::min<long long>(0LL + m.top + m.height, 0LL + window.top + window.height);
    // A monitor that only touches the window's edge has right equal to left and is dropped, so the
    // areas pushed below have a positive size.
    if (right <= left || bottom <= top) continue;
    if (i == primary) primaryArea = areas.size();
    areas.push_back({static_cast<int>(left - window.left), static_cast<int>(top - window.top),
                     static_cast<int>(right - left), static_cast<int>(bottom - top)});
  }
  if (areas.empty()) areas.push_back({0, 0, window.width, window.height});
  primary = primaryArea;
  return areas;
}

size_t PickArea(const std::vector<PlaceRect>& areas, size_t primary, int width, int height,
                const RandomSource& random) {
  std::vector<size_t> fitting;
  for (size_t i = 0; i < areas.size(); ++i)
    if (fitsIn(width, height, areas[i])) fitting.push_back(i);
  if (fitting.empty()) return primary;
  if (fitting.size() == 1) return fitting[0];
  // The cast turns a negative draw into a large unsigned number, so the remainder is still a valid
  // index.
  return fitting[static_cast<size_t>(random()) % fitting.size()];
}

CanvasFit PlaceOnArea(int width, int height, const PlaceRect& area, const RandomSource& random) {
  CanvasFit fit = FitCanvas(width, height, area);
  // Fitting has cut the extent to the area's at most, so the room is never negative; where it is 0
  // the draw is skipped, as a modulo by 0 is undefined.
  const int dx = area.width - fit.bounds.width;
  const int dy = area.height - fit.bounds.height;
  // Replaces the centred start. Room of 10 gives offsets 0 to 9, provided random() is not
  // negative, as the remainder takes its sign.
  fit.bounds.left = area.left + (dx > 0 ? random() % dx : 0);
  fit.bounds.top = area.top + (dy > 0 ? random() % dy : 0);
  return fit;
}
