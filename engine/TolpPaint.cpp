// Drawing primitives: every covered cell becomes (cell AND mask) OR value.
#include <algorithm>
#include <cstdlib>

#include "Tolpadmin.h"

uint8_t keepMask(TDrawMask mode) {
  switch (mode) {
    case DrawForeground: return 0xF0;
    case DrawBackground: return 0x0F;
    default: return 0x00;
  }
}

namespace {

// Coordinates are held within this range before any arithmetic, so that the
// products of the line interpolation cannot overflow and a wild pointer
// position cannot make a line of billions of brushes. It is far beyond any
// grid a grain entry can address.
constexpr int64_t kCoordinateLimit = int64_t{1} << 24;

int64_t limitCoordinate(int64_t value) {
  return std::clamp(value, -kCoordinateLimit, kCoordinateLimit);
}

}  // namespace

void TolpAdmin::clampPoint(int32_t& x, int32_t& y, int32_t marginX, int32_t marginY) const {
  int64_t cx = x, cy = y;
  if (cx < marginX) cx = marginX;
  if (cy < marginY) cy = marginY;
  if (cx >= static_cast<int64_t>(width) - marginX) cx = static_cast<int64_t>(width) - marginX - 1;
  if (cy >= static_cast<int64_t>(height) - marginY) cy = static_cast<int64_t>(height) - marginY - 1;
  x = static_cast<int32_t>(std::clamp<int64_t>(cx, INT32_MIN, INT32_MAX));
  y = static_cast<int32_t>(std::clamp<int64_t>(cy, INT32_MIN, INT32_MAX));
}

void TolpAdmin::paintSquare(int32_t x, int32_t y, int32_t size, uint8_t value, uint8_t mask) {
  // On a one-row grid the brush rows would be clamped above the grid.
  if (cells == nullptr || width <= 0 || height < 2) return;
  const int64_t cx = limitCoordinate(x), cy = limitCoordinate(y), s = limitCoordinate(size);
  int32_t left = static_cast<int32_t>(limitCoordinate(cx - (s - 1) / 2));
  int32_t top = static_cast<int32_t>(limitCoordinate(cy - (s - 1) / 2));
  int32_t right = static_cast<int32_t>(limitCoordinate(cx + s / 2));
  int32_t bottom = static_cast<int32_t>(limitCoordinate(cy + s / 2));
  clampPoint(left, top, 0, 1);
  clampPoint(right, bottom, 0, 1);
  for (int32_t row = top; row <= bottom; ++row) {
    uint8_t* line = cells + static_cast<size_t>(row) * static_cast<size_t>(width);
    for (int32_t column = left; column <= right; ++column)
      line[column] = static_cast<uint8_t>((line[column] & mask) | value);
  }
}

void TolpAdmin::paintRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t value, uint8_t mask) {
  if (cells == nullptr || width <= 0 || height <= 0) return;
  clampPoint(x1, y1, 0, 0);
  clampPoint(x2, y2, 0, 0);
  auto apply = [&](int32_t column, int32_t row) {
    uint8_t& cell =
        cells[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)];
    cell = static_cast<uint8_t>((cell & mask) | value);
  };
  for (int32_t column = x1; column <= x2; ++column) {
    apply(column, y1);
    apply(column, y2);
  }
  for (int32_t row = y1; row <= y2; ++row) {
    apply(x1, row);
    apply(x2, row);
  }
}

void TolpAdmin::paintLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t value, int32_t width_,
                          uint8_t mask) {
  if (cells == nullptr) return;
  const uint8_t byte = static_cast<uint8_t>(value);
  const int64_t brush = std::max<int64_t>(1, limitCoordinate(width_));
  const int64_t ax = limitCoordinate(x1), ay = limitCoordinate(y1);
  const int64_t bx = limitCoordinate(x2), by = limitCoordinate(y2);
  const int32_t size = static_cast<int32_t>(brush);
  paintSquare(static_cast<int32_t>(ax), static_cast<int32_t>(ay), size, byte, mask);
  const int64_t m = std::max(std::llabs(ax - bx), std::llabs(ay - by));
  const int64_t count = (2 * m) / brush;
  for (int64_t i = 1; i < count; ++i) {
    const int64_t x = (ax * (count - i) + bx * i) / count;
    const int64_t y = (ay * (count - i) + by * i) / count;
    paintSquare(static_cast<int32_t>(x), static_cast<int32_t>(y), size, byte, mask);
  }
}
