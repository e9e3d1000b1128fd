#include "ViewScale.h"

#include <algorithm>

int fitZoom(int sceneWidth, int sceneHeight, int areaWidth, int areaHeight) {
  if (sceneWidth <= 0 || sceneHeight <= 0) return kMinZoom;
  const int zoom = std::min(areaWidth / sceneWidth, areaHeight / sceneHeight);
  return std::clamp(zoom, kMinZoom, kMaxZoom);
}

int stepZoom(int zoom, int direction) {
  return std::clamp(zoom + (direction > 0 ? 1 : -1), kMinZoom, kMaxZoom);
}

int scaledForDpi(int pixels, int dpi) {
  // Rounded to the nearest pixel, halves away from zero.
  const long long product = static_cast<long long>(pixels) * dpi;
  return static_cast<int>(product >= 0 ? (product + 48) / 96 : (product - 48) / 96);
}
