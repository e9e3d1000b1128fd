/*
 * Turns rows of characters into a grid and a grid back into rows, so tests can compare whole
 * pictures. The row constructor first makes a zeroed grid, which is why '.' writes nothing, then
 * sets cells directly or through the grain list. picture() reads the cells alone, so it cannot
 * tell a listed grain from a stationary cell with the same foreground.
 */
#include "GridPicture.h"

#include <stdexcept>

void resetGenerator() {
  TolpAdmin::randA = 257;
  TolpAdmin::randB = 1023;
}

uint32_t entryOf(uint32_t type, uint32_t position) {
  // Type 12 at position 9 gives 0x0C000009; a position must stay below 1 << 24 or it would alter
  // the type.
  return (type << 24) | position;
}

TestEngine::TestEngine(int32_t width, int32_t height) {
  makeGrid(width, height);
}

TestEngine::TestEngine(const std::vector<std::string>& rows)
    : TestEngine(static_cast<int32_t>(rows.at(0).size()), static_cast<int32_t>(rows.size())) {
  for (int32_t y = 0; y < admin.height; ++y) {
    if (rows[y].size() != static_cast<size_t>(admin.width)) throw std::invalid_argument("ragged picture");
    for (int32_t x = 0; x < admin.width; ++x) {
      const char c = rows[y][x];
      if (c == '#') {
        cell(x, y) = 1;
      } else if (c >= 'a' && c <= 'p') {
        admin.addGrainAt(static_cast<uint8_t>(c - 'a'), x, y);
      } else if (c >= '0' && c <= '9') {
        cell(x, y) = static_cast<uint8_t>(c - '0');
      } else if (c >= 'A' && c <= 'F') {
        cell(x, y) = static_cast<uint8_t>(c - 'A' + 10);
      } else if (c != '.') {
        throw std::invalid_argument(std::string("unknown picture character ") + c);
      }
    }
  }
}

void TestEngine::setSize() {
  ++setSizeCalls;
  StandaloneScene::setSize();
}

std::vector<std::string> TestEngine::picture() const {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < admin.height; ++y) {
    std::string row;
    for (int32_t x = 0; x < admin.width; ++x) {
      const int foreground = grid()[static_cast<size_t>(y) * admin.width + x] & 0x0F;
      // The background is already masked off: 0x3E shows as 'a' + 14, 'o'.
      row += foreground == 0 ? '.' : foreground == 1 ? '#' : static_cast<char>('a' + foreground);
    }
    rows.push_back(row);
  }
  return rows;
}
