// The step: every grain looks at its four neighbours, draws a nibble and
// moves at most one cell, in list order and in place.
#include "Tolpadmin.h"

void TolpAdmin::step() {
  if (cells == nullptr) return;
  stepGrains();
  runHoleCycle();
}

void TolpAdmin::stepGrains() {
  const int32_t limit = usableCells();
  if (limit == 0) {
    // No cell exists (a zero-sized grid): nothing can move, but every grain still draws.
    for (int32_t i = 0; i < grainCount; ++i) draw();
    return;
  }
  const int64_t w = width;
  const int64_t bottomLimit = w * (height - 2);
  const int64_t topLimit = 2 * w;
  // With fewer than three rows the wrap rows lie outside the grid: no wrapping.
  const bool wraps = height >= 3;

  // A neighbour outside the usable grid (left of cell 0, right of the last
  // cell) counts as occupied, and a move there is taken as a stay.
  auto occupied = [&](int64_t position) {
    return position < 0 || position >= limit || (cells[position] & 0x0F) != 0;
  };

  for (int32_t i = 0; i < grainCount; ++i) {
    const uint32_t entry = grains[i];
    const int32_t type = static_cast<int32_t>((entry >> kPositionBits) & 0x0F);
    const int64_t p = entry & kPositionMask;
    if (p >= limit) {
      // An entry left outside the grid (the grid shrank under it) stays put.
      draw();
      continue;
    }
    const uint8_t own = cells[p] & 0x0F;
    int64_t neighbour[5] = {p, p - w, p - 1, p + 1, p + w};
    if (wraps) {
      if (p > bottomLimit)
        neighbour[4] = p % w + 2 * w;
      else if (p < topLimit)
        neighbour[1] = p % w + bottomLimit;
    }
    const int32_t state = (occupied(neighbour[1]) ? 1 : 0) | (occupied(neighbour[2]) ? 2 : 0) |
                          (occupied(neighbour[3]) ? 4 : 0) | (occupied(neighbour[4]) ? 8 : 0);
    draw();
    const uint32_t nibble = (randA >> 16) & 0x0F;
    const int32_t code = moves[type][state * 16 + nibble];
    // Codes outside 0..4 (only a scene file can bring them) mean stay.
    if (code <= 0 || code > 4) continue;
    const int64_t target = neighbour[code];
    if (target == p || target < 0 || target >= limit) continue;
    if (own == type) cells[p] &= 0xF0;
    cells[target] = static_cast<uint8_t>((cells[target] & 0xF0) | type);
    grains[i] = (entry & 0xFF000000u) | static_cast<uint32_t>(target);
  }
}
