// Construction, the grain list and the default colour table.
#include <cstdlib>
#include <cstring>

#include "Tolpadmin.h"

// Builds a scene object and keeps its grains in two places at once: a growable array of packed
// entries, type above position, and the low four bits of each grain's cell. Adding and deleting
// update both together, while clearing the cells or resetting the list touches only its own side.
// Array growth follows one fixed sequence, which lets a reload recognise a capacity it already
// has. The colour table set during construction has one entry for each pairing of foreground and
// background.
uint32_t TolpAdmin::randA = 257;
uint32_t TolpAdmin::randB = 1023;

TolpAdmin::TolpAdmin(TolpOwner* owner_)
    : grainCapacity(kInitialCapacity),
      grainCount(0),
      owner(owner_),
      title(nullptr),
      extraInfo(nullptr),
      grains(new uint32_t[kInitialCapacity]),
      cells(nullptr),
      speed(0),
      width(0),
      height(0),
      penWidth(0),
      eraserWidth(0),
      openHole(1),
      drawing(0),
      openAt(600),
      closeAt(1300),
      holeCountdown(1),
      wallRow(0),
      stepTables{} {
  setDefaultColours();
  // With openAt at 600 the timer starts at 590.
  holeTimer = openAt - 10;
  fillTemplates();
  for (int32_t type = 0; type < kTypes; ++type) loadTemplate(type, templates[0]);
}

// Frees the grain array and the two texts; cells is not released here.
TolpAdmin::~TolpAdmin() {
  delete[] grains;
  delete[] title;
  delete[] extraInfo;
}

// The product is taken in 64 bits before capping: 5000 by 5000 gives 25,000,000, which comes back
// as kMaxCells.
int32_t TolpAdmin::usableCells() const {
  if (cells == nullptr || width <= 0 || height <= 0) return 0;
  int64_t count = static_cast<int64_t>(width) * height;
  return count > kMaxCells ? kMaxCells : static_cast<int32_t>(count);
}

namespace {

// The capacity that growing from `capacity` one grain at a time reaches
// once the list holds `count` grains.
int32_t grownCapacity(int32_t capacity, int32_t count) {
  while (capacity < count) capacity = capacity + capacity / 8 + 256;
  // From 800 for 1000 grains: 800 + 100 + 256 = 1156. addGrain must grow by the same formula, or
  // startGrainList would no longer recognise its capacities.
  return capacity;
}

}  // namespace

void TolpAdmin::startGrainList(int32_t count) {
  // A list that would end at the capacity it has keeps its array: loading
  // the scene again after a small change allocates nothing.
  if (grownCapacity(kInitialCapacity, count) == grainCapacity) {
    grainCount = 0;
    return;
  }
  // Resetting first makes growth start from kInitialCapacity again, so an oversized array shrinks
  // too.
  resetGrains();
  reserveGrains(count);
}

void TolpAdmin::reserveGrains(int32_t count) {
  const int32_t newCapacity = grownCapacity(grainCapacity, count);
  if (newCapacity == grainCapacity) return;
  uint32_t* grown = new uint32_t[newCapacity];
  std::memcpy(grown, grains, sizeof(uint32_t) * grainCapacity);
  delete[] grains;
  grains = grown;
  grainCapacity = newCapacity;
}

void TolpAdmin::addGrain(uint8_t type, int32_t position) {
  // Positions beyond 2^24 cannot be encoded and are dropped like those outside
  // the grid; so are types above 15, which would spill into the spare bits.
  if (position < 0 || position >= usableCells() || type >= kTypes) return;
  if (grainCount >= grainCapacity) {
    int32_t newCapacity = grainCapacity + grainCapacity / 8 + 256;
    uint32_t* grown = new uint32_t[newCapacity];
    std::memcpy(grown, grains, sizeof(uint32_t) * grainCapacity);
    delete[] grains;
    grains = grown;
    grainCapacity = newCapacity;
  }
  // Type 3 at position 5 is stored as 0x03000005; the cell takes the 3 in its low half and keeps
  // its background.
  grains[grainCount++] = (static_cast<uint32_t>(type) << kPositionBits) | static_cast<uint32_t>(position);
  cells[position] = static_cast<uint8_t>((cells[position] & 0xF0) | type);
}

void TolpAdmin::addGrainAt(uint8_t type, int32_t x, int32_t y) {
  int64_t position = static_cast<int64_t>(y) * width + x;
  if (position < 0 || position >= kMaxCells) return;
  addGrain(type, static_cast<int32_t>(position));
}

// The right and bottom edges are exclusive. Survivors are compacted in place and keep their order:
// kept advances only past an entry that stays, so the next one overwrites a removed one.
void TolpAdmin::deleteGrains(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (cells == nullptr || width <= 0) return;
  const int64_t right = static_cast<int64_t>(x) + w;
  const int64_t bottom = static_cast<int64_t>(y) + h;
  const int32_t limit = usableCells();
  int32_t kept = 0;
  for (int32_t j = 0; j < grainCount; ++j) {
    const uint32_t entry = grains[j];
    grains[kept] = entry;
    const int32_t position = static_cast<int32_t>(entry & kPositionMask);
    const int32_t column = position % width;
    const int32_t row = position / width;
    if (column >= x && column < right && row >= y && row < bottom) {
      if (position < limit) cells[position] &= 0xF0;
    } else {
      ++kept;
    }
  }
  grainCount = kept;
}

void TolpAdmin::deleteGrainsAt(const std::vector<int32_t>& positions) {
  if (cells == nullptr || width <= 0 || positions.empty()) return;
  const int32_t limit = usableCells();
  // One flag per cell lets a single pass over the list suffice however many positions are given;
  // repeated or outside positions do no harm.
  std::vector<bool> marked(static_cast<size_t>(limit));
  for (int32_t position : positions)
    if (position >= 0 && position < limit) marked[static_cast<size_t>(position)] = true;
  int32_t kept = 0;
  for (int32_t j = 0; j < grainCount; ++j) {
    const uint32_t entry = grains[j];
    grains[kept] = entry;
    const int32_t position = static_cast<int32_t>(entry & kPositionMask);
    if (position < limit && marked[static_cast<size_t>(position)])
      cells[position] &= 0xF0;
    else
      ++kept;
  }
  grainCount = kept;
}

void TolpAdmin::resetGrains() {
  grainCount = 0;
  if (grainCapacity > kInitialCapacity) {
    delete[] grains;
    grains = new uint32_t[kInitialCapacity];
    grainCapacity = kInitialCapacity;
  }
}

void TolpAdmin::clearCells() {
  if (cells == nullptr || width <= 0 || height <= 0) return;
  std::memset(cells, 0, static_cast<size_t>(width) * static_cast<size_t>(height));
}

// Swapping only reorders entries, so the cells need no update. An empty list never reaches the
// modulo by grainCount.
void TolpAdmin::shuffleGrains() {
  for (int32_t i = 0; i < grainCount; ++i) {
    draw();
    const int32_t j = static_cast<int32_t>((randA >> 16) % static_cast<uint32_t>(grainCount));
    const uint32_t swap = grains[i];
    grains[i] = grains[j];
    grains[j] = swap;
  }
}

namespace {

// Base colour of index 0..15: bit 1 blue, bit 2 red, bit 4 green; 8..15 at half intensity.
TColor baseColour(int32_t index) {
  const uint32_t level = index < 8 ? 255 : 255 / 2;
  const int32_t bits = index & 7;
  const uint32_t red = (bits & 2) ? level : 0;
  const uint32_t green = (bits & 4) ? level : 0;
  const uint32_t blue = (bits & 1) ? level : 0;
  // Index 10 has bits 2, so red at 127: 0x0200007F.
  return 0x02000000u | red | (green << 8) | (blue << 16);
}

}  // namespace

void TolpAdmin::setDefaultColours() {
  for (int32_t foreground = 0; foreground < 16; ++foreground)
    for (int32_t background = 0; background < 16; ++background)
      colours[16 * background + foreground] = baseColour(foreground);
  // Foreground 0 shows the background instead: entry 0x20 becomes baseColour(2), while 0x21 stays
  // baseColour(1).
  for (int32_t index = 1; index < 16; ++index) colours[16 * index] = baseColour(index);
}
