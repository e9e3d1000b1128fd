/*
 * Turns the steps of building a scene into calls on a TolpAdmin: colours go into its table, areas,
 * bands and grains into its grid, flipped rules into its move tables. A cell is one byte with the
 * background in the upper four bits and the foreground in the lower four, so the painting helpers
 * pass a mask for the half to keep. Painting and pouring need a grid first, which walledScene
 * makes.
 */
#include "GalleryKit.h"

#include "TolpDefaults.h"

namespace {

constexpr uint8_t kKeepBackground = 0xF0;
constexpr uint8_t kKeepForeground = 0x0F;
constexpr TColor kColourFlag = 0x02000000;

// The bytes widen to int, so a falling channel works too: 24 to 4 at step 3 of 9 gives 24 + (-20 *
// 3) / 9 = 18.
uint8_t blend(uint8_t from, uint8_t to, int32_t step, int32_t steps) {
  return static_cast<uint8_t>(from + (to - from) * step / steps);
}

uint8_t channel(TColor colour, int32_t shift) {
  return static_cast<uint8_t>(colour >> shift);
}

// The neighbour state seen upside down: up and down swap places.
int32_t upsideDownState(int32_t state) {
  // Bits 1 and 2 stay, bits 0 and 3 change places: 1 becomes 8, and 9 stays 9.
  return (state & 6) | ((state & 1) << 3) | ((state & 8) >> 3);
}

char upsideDownLetter(char letter) {
  if (letter == 'U') return 'D';
  if (letter == 'D') return 'U';
  return letter;
}

}  // namespace

std::unique_ptr<StandaloneScene> walledScene(int32_t width, int32_t height, int32_t speed) {
  auto scene = std::make_unique<StandaloneScene>();
  TolpAdmin& admin = scene->admin;
  scene->makeGrid(width, height);
  admin.penWidth = kDefaultPenWidth;
  admin.eraserWidth = kDefaultEraserWidth;
  admin.drawing = 1;
  admin.openHole = 0;
  admin.wallRow = 1;
  admin.speed = speed;
  admin.paintRect(0, 0, width - 1, height - 1, 1, kKeepBackground);
  return scene;
}

TColor rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return kColourFlag | red | (TColor{green} << 8) | (TColor{blue} << 16);
}

void setForegroundColour(TolpAdmin& admin, int32_t type, TColor colour) {
  for (int32_t background = 0; background < 16; ++background) admin.colours[16 * background + type] = colour;
}

void setBackgroundColour(TolpAdmin& admin, int32_t index, TColor colour) {
  admin.colours[16 * index] = colour;
}

void setBackgroundRamp(TolpAdmin& admin, int32_t first, int32_t last, TColor from, TColor to) {
  // One background alone would make the span 0 and divide by it; with 1 it takes the colour
  // `from`.
  const int32_t steps = last > first ? last - first : 1;
  for (int32_t i = first; i <= last; ++i) {
    const int32_t step = i - first;
    setBackgroundColour(admin, i,
                        rgb(blend(channel(from, 0), channel(to, 0), step, steps),
                            blend(channel(from, 8), channel(to, 8), step, steps),
                            blend(channel(from, 16), channel(to, 16), step, steps)));
  }
}

void paintBackgroundBands(TolpAdmin& admin, int32_t y1, int32_t y2, int32_t first, int32_t last) {
  const int32_t bands = last - first + 1;
  for (int32_t y = y1; y <= y2; ++y) {
    // For rows 1 to 178 and backgrounds 1 to 8, row 23 gets 1, row 24 gets 2 and row 178 gets 8.
    const int32_t band = first + (y - y1) * bands / (y2 - y1 + 1);
    admin.paintRect(0, y, admin.width - 1, y, static_cast<uint8_t>(band << 4), kKeepForeground);
  }
}

void fillArea(TolpAdmin& admin, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t value) {
  // Row by row, because paintRect draws an outline, as the border in walledScene shows.
  for (int32_t y = y1; y <= y2; ++y) admin.paintRect(x1, y, x2, y, value, kKeepBackground);
}

int32_t pourGrains(TolpAdmin& admin, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   const std::vector<uint8_t>& types, int32_t spacing) {
  int32_t poured = 0;
  for (int32_t y = y1; y <= y2; ++y)
    for (int32_t x = x1; x <= x2; ++x) {
      if ((x + y) % spacing != 0 || (admin.cells[y * admin.width + x] & 0x0F) != 0) continue;
      // The turn goes by the grains poured so far, not by the column; `types` must not be empty,
      // as its size is the divisor.
      admin.addGrainAt(types[static_cast<size_t>(poured) % types.size()], x, y);
      ++poured;
    }
  return poured;
}

void loadUpsideDownTemplate(TolpAdmin& admin, int32_t type, int32_t index) {
  const char* letters = admin.templates[index];
  for (int32_t state = 0; state < 16; ++state)
    for (int32_t nibble = 0; nibble < 16; ++nibble)
      admin.setMove(type, upsideDownState(state), nibble, upsideDownLetter(letters[16 * state + nibble]));
}

int32_t Profile::operator()(int32_t x) const {
  if (x <= points_.front().x) return points_.front().y;
  for (size_t i = 1; i < points_.size(); ++i) {
    const ProfilePoint& a = points_[i - 1];
    const ProfilePoint& b = points_[i];
    // Here x lies past a.x, so the divisor is above 0. Between (0, 118) and (30, 140), column 15
    // gives 118 + 22 * 15 / 30 = 129.
    if (x <= b.x) return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
  }
  return points_.back().y;
}
