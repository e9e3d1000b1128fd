// Which cells changed since the last frame drawn, so that a display converts
// and puts only those. The grid is compared with a copy of it as it was last
// drawn, a row at a time and, in changed rows, in tiles; the changed tiles are
// merged into few rectangles. Anything that writes cells (the step, the hole
// cycle, drawing, the grain operations, a load) is seen without being told.
// What the grid cannot show (new colours, a moved or exposed picture, another
// zoom) is the display's to report through redrawAll.
//
//   GridChanges changes(kPerCallCells);
//   for (const CellRect& r : changes.collect(a.cells, a.width, a.height)) put(r);
//
// Between two steps a grain that moves changes two cells, so a display that
// converts cells to pixels converts just the changed cells (changedTiles)
// rather than the areas, which merging makes larger.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "TolpRect.h"

// An area of the grid, in cells.
using CellRect = TolpRect;

class GridChanges {
public:
  static constexpr int32_t kTileColumns = 32;  // cells a tile is wide
  static constexpr int32_t kBandRows = 8;      // rows of one band of tiles

  // mergeCells: how many unchanged cells a display would rather draw than
  // make one more call; two areas merge when that saves a call for less.
  explicit GridChanges(int64_t mergeCells = 0) : mergeCells_(mergeCells) {}

  void setMergeCells(int64_t cells) { mergeCells_ = cells; }

  // The next collect reports the whole grid.
  void redrawAll() { copyValid_ = false; }

  // Compares the grid (width x height cells, rows width apart) with the copy,
  // brings the copy up to date and returns the areas that changed, none when
  // nothing did. After redrawAll, a change of size, or the first time: the
  // whole grid, as one rectangle. No grid: nothing.
  const std::vector<CellRect>& collect(const uint8_t* cells, int32_t width, int32_t height);

  // The last collect reported the whole grid.
  bool wholeGrid() const { return wholeGrid_; }

  // One tile of a row that changed in the last collect: bit i of cells is
  // set when cell x + i of row y changed.
  struct ChangedTile {
    int32_t x;
    int32_t y;
    uint32_t cells;
  };

  // The tiles that changed in the last collect, row by row: a display that
  // converts pixels itself converts the cells they name and puts the areas
  // collect returned. Empty after a whole grid: then everything is new.
  const std::vector<ChangedTile>& changedTiles() const { return tiles_; }

private:
  void takeWholeGrid(const uint8_t* cells, int32_t width, int32_t height);
  // Adds the changed tiles of one band (rows first to last) to the rectangles.
  void addBand(int32_t first, int32_t last);
  void addArea(CellRect area);

  int64_t mergeCells_;
  std::vector<uint8_t> copy_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool copyValid_ = false;
  bool wholeGrid_ = false;
  std::vector<CellRect> rects_;
  std::vector<uint8_t> bandTiles_;  // per tile of the band being read: 1 when changed
  std::vector<ChangedTile> tiles_;
  std::vector<size_t> open_;      // rectangles that reach the last band that changed
  std::vector<size_t> extended_;  // rectangles that reach the band being read
};
