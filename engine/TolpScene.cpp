// The default scene (an hourglass landscape) and the hole cycle that opens
// and closes its barrier.
#include <algorithm>
#include <cstring>

#include "Tolpadmin.h"

namespace {

// Scene coordinates are given on a 112 x 192 reference grid and scaled.
int32_t scaleTo(int32_t size, int32_t k, int32_t reference) {
  return static_cast<int32_t>(static_cast<int64_t>(size) * k / reference);
}

// High half of a generator word read as a signed 16-bit number.
int32_t signedHigh(uint32_t word) {
  return static_cast<int16_t>(word >> 16);
}

int32_t wrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

void TolpAdmin::buildScene() {
  if (cells == nullptr || width <= 0 || height <= 0) return;
  auto W = [this](int32_t k) { return scaleTo(width, k, 112); };
  auto H = [this](int32_t k) { return scaleTo(height, k, 192); };

  clearCells();
  paintRect(0, 0, width - 1, height - 1, 1, 0xF0);      // border
  paintRect(W(30), H(150), W(88), H(181), 1, 0xF0);     // cup
  paintLine(W(30), H(150), W(90), H(150), 0, 1, 0xF0);  // open the cup's top
  paintLine(W(32), H(181), W(34), H(181), 0, 1, 0xF0);  // drain in the cup's floor
  paintLine(0, H(37), W(78), H(82), 1, 2, 0xF0);        // first ramp
  paintLine(W(100), H(86), W(60), H(116), 1, 2, 0xF0);  // second ramp
  paintLine(W(100), H(66), W(100), H(86), 1, 2, 0xF0);  // post above it
  paintLine(W(47), H(140), W(59), H(128), 1, 1, 0xF0);  // roof, left
  paintLine(W(59), H(128), W(71), H(140), 1, 1, 0xF0);  // roof, right
  paintLine(W(35), H(147), W(59), H(164), 1, 1, 0xF0);  // funnel, left
  paintLine(W(61), H(163), W(85), H(147), 1, 1, 0xF0);  // funnel, right
  paintLine(0, H(24), W(112), H(24), 1, 1, 0xF0);       // the barrier

  static const int32_t kTemplateOfType[][2] = {{12, 0}, {13, 0}, {14, 3}, {15, 3}, {0, 0},
                                               {1, 1},  {2, 2},  {3, 3},  {4, 4}};
  for (const auto& pair : kTemplateOfType) loadTemplate(pair[0], templates[pair[1]]);

  grainCount = 0;
  static const uint8_t kFillTypes[8] = {15, 13, 14, 12, 14, 12, 14, 12};
  int32_t added = 0;
  for (int32_t y = H(4); y < H(24); ++y)
    for (int32_t x = 1; x <= width - 2; ++x) addGrainAt(kFillTypes[added++ % 8], x, y);
  shuffleGrains();
  wallRow = H(24);
}

void TolpAdmin::openHoles(uint32_t pattern) {
  auto W = [this](int32_t k) { return scaleTo(width, k, 112); };
  auto cut = [this](int32_t from, int32_t to) { paintLine(from, wallRow, to, wallRow, 0, 1, 0xF0); };

  if (pattern == 0) {
    draw();
    const int32_t r = signedHigh(randA) % 4;
    cut(W(27), W(29) + r);
    return;
  }
  if (pattern == 1) {
    cut(W(4), width - W(12));
    return;
  }
  if (pattern > 4) return;

  // Patterns 2 to 4: evenly spaced cuts. On grids narrower than 12 cells the
  // scaled spacing is 0; a spacing of at least one cell keeps the loop finite.
  static const int32_t kSpacing[5] = {0, 0, 10, 20, 14};
  const int32_t spacing = std::max(1, W(kSpacing[pattern]));
  const int64_t end = static_cast<int64_t>(width) - W(8);
  for (int64_t x = W(20); x < end; x += spacing) {
    const int32_t at = static_cast<int32_t>(x);
    if (pattern == 2) {
      cut(at, at);
    } else if (pattern == 3) {
      cut(at, at + 2);
    } else {
      cut(at, at);
      cut(at + 2, at + 2);
    }
  }
}

void TolpAdmin::runHoleCycle() {
  if (openHole == 0) return;
  holeTimer = wrappingAdd(holeTimer, 1);
  if (holeTimer == openAt) {
    holeCountdown = wrappingAdd(holeCountdown, -1);
    if (holeCountdown <= 0) {
      openHoles(((randA >> 16) & 3) + 1);
      holeCountdown = 4;
    } else {
      openHoles(0);
    }
    holeTimer = wrappingAdd(holeTimer, static_cast<int32_t>((randB >> 16) & 63));
  } else if (holeTimer > closeAt) {
    holeTimer = signedHigh(randA) % 100 - 50;
    paintLine(1, wallRow, width - 1, wallRow, 1, 1, 0xF0);
  }
}
