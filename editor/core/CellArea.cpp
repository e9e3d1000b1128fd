/*
 * Works on cells in bulk: rectangles, a copy of the grid's bytes, and removing chosen grains.
 * removeGrains empties the canvas's grain list, rebuilds it from the grains to keep, then puts
 * back the cell bytes that this disturbed.
 */
#include "CellArea.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

// Both corners count, hence the + 1: (5, 2) and (3, 2) give x 3, y 2, width 3, height 1.
CellRect rectBetween(CellPoint a, CellPoint b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x) + 1, std::abs(a.y - b.y) + 1};
}

CellRect intersection(const CellRect& a, const CellRect& b) {
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  // right and bottom are one past the last cell, so rectangles that merely touch share none.
  const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
  if (isEmpty(a) || isEmpty(b) || right <= left || bottom <= top) return {left, top, 0, 0};
  return {left, top, right - left, bottom - top};
}

CellRect sceneRect(const SceneCanvas& canvas) {
  return {0, 0, canvas.sceneWidth(), canvas.sceneHeight()};
}

CellGrid readCells(const SceneCanvas& canvas) {
  CellGrid grid;
  grid.width = std::max(canvas.sceneWidth(), 0);
  grid.height = std::max(canvas.sceneHeight(), 0);
  grid.cells.resize(static_cast<size_t>(grid.width) * grid.height);
  auto out = grid.cells.begin();
  for (int y = 0; y < grid.height; ++y)
    for (int x = 0; x < grid.width; ++x) *out++ = static_cast<uint8_t>(canvas.cell(x, y));
  return grid;
}

int removeGrains(SceneCanvas& canvas, const std::function<bool(uint32_t entry)>& picked) {
  const int width = canvas.sceneWidth();
  const int count = canvas.grainCount();
  std::vector<uint32_t> kept;
  kept.reserve(static_cast<size_t>(count));
  // The bytes of every cell a grain names: emptying the list clears their
  // foregrounds and adding the kept grains back stamps theirs.
  std::vector<std::pair<int, uint8_t>> cellsNamed;
  cellsNamed.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const uint32_t entry = canvas.grainEntry(i);
    if (!picked(entry)) kept.push_back(entry);
    // A position counts cells row by row: 250 in a width of 100 is x 50, y 2. The bytes are read
    // before anything changes, so grains on the same cell note the same byte.
    const int position = grainPosition(entry);
    cellsNamed.emplace_back(position, static_cast<uint8_t>(canvas.cell(position % width, position / width)));
  }
  const int taken = count - static_cast<int>(kept.size());
  // With nothing to take, the canvas is left untouched.
  if (taken == 0 || width <= 0) return 0;
  canvas.deleteGrains(0, 0, width, canvas.sceneHeight());
  for (uint32_t entry : kept) {
    const int position = grainPosition(entry);
    canvas.addGrain(grainType(entry), position % width, position / width);
  }
  for (const auto& [position, byte] : cellsNamed)
    canvas.setCell(position % width, position / width, byte, DrawDirect);
  return taken;
}
