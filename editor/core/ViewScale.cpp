#include "ViewScale.h"

#include <algorithm>

int fitZoom(int sceneWidth, int sceneHeight, int areaWidth, int areaHeight) {
  if (sceneWidth <= 0 || sceneHeight <= 0) return kMinZoom;
  const int zoom = std::min(areaWidth / sceneWidth, areaHeight / sceneHeight);
  return std::clamp(zoom, kMinZoom, kMaxZoom);
}

int scaledForDpi(int pixels, int dpi) {
  // Rounded to the nearest pixel, halves away from zero.
  const long long product = static_cast<long long>(pixels) * dpi;
  return static_cast<int>(product >= 0 ? (product + 48) / 96 : (product - 48) / 96);
}

int scrollToKeepPoint(int pointer, int origin, int oldZoom, int newZoom, int cells, int viewSize) {
  const long long range = static_cast<long long>(cells) * newZoom - viewSize;
  if (range <= 0 || oldZoom <= 0) return 0;
  // The pointer's distance into the scene, at the new zoom: truncating keeps
  // it in the same cell, whose index is that distance over the zoom.
  const long long into = static_cast<long long>(pointer - origin) * newZoom / oldZoom;
  return static_cast<int>(std::clamp(into - pointer, 0LL, range));
}

int takeWheelNotches(int& leftOver, int delta) {
  leftOver += delta;
  const int notches = leftOver / kWheelNotch;
  leftOver -= notches * kWheelNotch;
  return notches;
}
