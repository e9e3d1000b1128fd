// Points and rectangles of cells, a copy of a scene's cell bytes, and taking
// grains out of the grain list by where they are: what the tools that work
// on many cells at once (Fill, Select) share.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "SceneCanvas.h"
#include "TolpRect.h"

struct CellPoint {
  int x;
  int y;
  bool operator==(const CellPoint& other) const { return x == other.x && y == other.y; }
};

// Columns x to x + width - 1 and rows y to y + height - 1 (the engine's
// rectangle of cells); empty when either size is 0 or below.
using CellRect = TolpRect;

inline bool isEmpty(const CellRect& r) {
  return r.width <= 0 || r.height <= 0;
}
inline bool contains(const CellRect& r, CellPoint p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
}

// The rectangle with these two corners, both included, in any order.
CellRect rectBetween(CellPoint a, CellPoint b);
// The cells both hold; empty (size 0) when they do not meet.
CellRect intersection(const CellRect& a, const CellRect& b);
// The whole grid.
CellRect sceneRect(const SceneCanvas& canvas);

// The scene's cell bytes, row by row.
struct CellGrid {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> cells;

  uint8_t at(int x, int y) const { return cells[static_cast<size_t>(y) * width + x]; }
};

CellGrid readCells(const SceneCanvas& canvas);

// Takes out of the grain list every grain whose entry `picked` chooses; the
// others keep their order, and every cell keeps its byte. One pass over the
// list, however many are taken. Returns how many were taken.
int removeGrains(SceneCanvas& canvas, const std::function<bool(uint32_t entry)>& picked);

// The position field of a grain entry.
inline int grainPosition(uint32_t entry) {
  return static_cast<int>(entry & TolpAdmin::kPositionMask);
}
inline int grainType(uint32_t entry) {
  return static_cast<int>((entry >> TolpAdmin::kPositionBits) & 15);
}
