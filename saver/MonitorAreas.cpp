/*
 * Clips each monitor to the window, then picks one of the resulting areas for a canvas.
 * MonitorAreas turns `primary` from an index into the monitors into one into the areas, and
 * PickArea falls back on that new index, so it needs the list and index from the same call.
 */
#include "MonitorAreas.h"

#include <algorithm>

namespace {

bool fitsIn(int width, int height, const TolpRect& area) {
  return width <= area.width && height <= area.height;
}

}  // namespace

std::vector<TolpRect> MonitorAreas(const std::vector<TolpRect>& monitors, size_t& primary,
                                   const TolpRect& window) {
  std::vector<TolpRect> areas;
  size_t primaryArea = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const TolpRect& m = monitors[i];
    // In 64 bits: right and bottom edges of far monitors overflow 32.
    const long long left = std::max<long long>(m.x, window.x);
    const long long top = std::max<long long>(m.y, window.y);
    const long long right = std::min<long long>(0LL + m.x + m.width, 0LL + window.x + window.width);
    const long long bottom = std::min<long long>(0LL + m.y + m.height, 0LL + window.y + window.height);
    if (right <= left || bottom <= top) continue;
    // Taken before the push, so it is the slot this area is about to get: with monitor 0 skipped
    // and primary 1, it becomes 0.
    if (i == primary) primaryArea = areas.size();
    areas.push_back({static_cast<int32_t>(left - window.x), static_cast<int32_t>(top - window.y),
                     static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top)});
  }
  // primaryArea is still 0 here, which is this single entry.
  if (areas.empty()) areas.push_back({0, 0, window.width, window.height});
  primary = primaryArea;
  return areas;
}

size_t PickArea(const std::vector<TolpRect>& areas, size_t primary, int width, int height,
                const TolpRandom& random) {
  std::vector<size_t> fitting;
  for (size_t i = 0; i < areas.size(); ++i)
    if (fitsIn(width, height, areas[i])) fitting.push_back(i);
  if (fitting.empty()) return primary;
  if (fitting.size() == 1) return fitting[0];
  return fitting[static_cast<size_t>(random()) % fitting.size()];
}
