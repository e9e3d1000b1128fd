// The cells that changed since the last frame drawn: every changed cell lies
// in a reported rectangle, nothing is reported twice, and the merging trades
// rectangles for drawn cells as the display's cost asks.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "GridChanges.h"

namespace {

struct Grid {
  int32_t width;
  int32_t height;
  std::vector<uint8_t> cells;
  Grid(int32_t w, int32_t h) : width(w), height(h), cells(static_cast<size_t>(w) * h, 0) {}
  uint8_t& at(int32_t x, int32_t y) { return cells[static_cast<size_t>(y) * width + x]; }
};

bool inside(const CellRect& r, int32_t x, int32_t y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// Every cell that differs between before and after lies in one of the
// rectangles, and every rectangle lies in the grid.
void expectCovered(const Grid& before, const Grid& after, const std::vector<CellRect>& rects) {
  for (const CellRect& r : rects) {
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_GT(r.width, 0);
    EXPECT_GT(r.height, 0);
    EXPECT_LE(r.x + r.width, after.width);
    EXPECT_LE(r.y + r.height, after.height);
  }
  for (int32_t y = 0; y < after.height; ++y)
    for (int32_t x = 0; x < after.width; ++x) {
      const size_t i = static_cast<size_t>(y) * after.width + x;
      if (before.cells[i] == after.cells[i]) continue;
      bool covered = false;
      for (const CellRect& r : rects) covered = covered || inside(r, x, y);
      ASSERT_TRUE(covered) << "changed cell " << x << "," << y << " not reported";
    }
}

// The changed tiles name exactly the cells that differ, each once.
void expectTilesNameTheChangedCells(const Grid& before, const Grid& after,
                                    const std::vector<GridChanges::ChangedTile>& tiles) {
  std::vector<uint8_t> named(after.cells.size(), 0);
  for (const GridChanges::ChangedTile& tile : tiles) {
    ASSERT_EQ(tile.x % GridChanges::kTileColumns, 0);
    for (int32_t bit = 0; bit < GridChanges::kTileColumns; ++bit) {
      if ((tile.cells >> bit & 1) == 0) continue;
      ASSERT_LT(tile.x + bit, after.width);
      ASSERT_LT(tile.y, after.height);
      uint8_t& seen = named[static_cast<size_t>(tile.y) * after.width + tile.x + bit];
      EXPECT_EQ(seen, 0) << "cell named twice";
      seen = 1;
    }
  }
  for (size_t i = 0; i < named.size(); ++i)
    ASSERT_EQ(named[i] != 0, before.cells[i] != after.cells[i])
        << "cell " << i % after.width << "," << i / after.width;
}

int64_t drawnCells(const std::vector<CellRect>& rects) {
  int64_t cells = 0;
  for (const CellRect& r : rects) cells += int64_t{r.width} * r.height;
  return cells;
}

TEST(GridChanges, TheFirstFrameAfterRedrawAllOrANewSizeIsWholeAndAnUnchangedGridIsNothing) {
  Grid grid(100, 40);
  GridChanges changes;
  EXPECT_EQ(changes.collect(grid.cells.data(), 100, 40), (std::vector<CellRect>{{0, 0, 100, 40}}));
  EXPECT_TRUE(changes.wholeGrid());
  changes.redrawAll();
  changes.collect(grid.cells.data(), 100, 40,
                  [](const GridChanges::ChangedTile&) { ADD_FAILURE() << "a tile of a whole grid"; });
  EXPECT_TRUE(changes.collect(grid.cells.data(), 100, 40).empty());
  EXPECT_FALSE(changes.wholeGrid());
  changes.redrawAll();
  EXPECT_EQ(changes.collect(grid.cells.data(), 100, 40), (std::vector<CellRect>{{0, 0, 100, 40}}));
  Grid other(96, 40);
  EXPECT_EQ(changes.collect(other.cells.data(), 96, 40), (std::vector<CellRect>{{0, 0, 96, 40}}));
  EXPECT_TRUE(changes.collect(nullptr, 96, 40).empty());
  // After a frame without a grid the next one is whole again.
  EXPECT_TRUE(changes.collect(other.cells.data(), 96, 40).size() == 1 && changes.wholeGrid());
}

TEST(GridChanges, OneChangedCellIsOneSmallRectangleAroundIt) {
  // A corner, an edge of a tile and a band, and the last column of a width
  // that is no multiple of the tile.
  const std::vector<std::pair<int32_t, int32_t>> cells{{0, 0}, {31, 7}, {32, 8}, {99, 39}, {50, 20}};
  for (auto [x, y] : cells) {
    Grid grid(100, 40);
    GridChanges changes;
    changes.collect(grid.cells.data(), 100, 40);
    grid.at(x, y) = 5;
    const auto& rects = changes.collect(grid.cells.data(), 100, 40);
    ASSERT_EQ(rects.size(), 1u) << x << "," << y;
    EXPECT_TRUE(inside(rects[0], x, y));
    EXPECT_EQ(rects[0].height, 1);
    EXPECT_LE(rects[0].width, GridChanges::kTileColumns);
    // Once reported, a change is not reported again.
    EXPECT_TRUE(changes.collect(grid.cells.data(), 100, 40).empty());
  }
}

TEST(GridChanges, DistantChangesMergeOnlyWhenACallCostsMoreThanTheCellsBetween) {
  struct Case {
    int64_t mergeCells;
    size_t rects;
  };
  // Two cells on one row 200 columns apart, and a third 30 rows below the first.
  for (const Case& c : {Case{0, 3}, Case{100, 3}, Case{250, 2}, Case{1000000, 1}}) {
    Grid grid(320, 64);
    GridChanges changes(c.mergeCells);
    changes.collect(grid.cells.data(), 320, 64);
    grid.at(10, 3) = 1;
    grid.at(210, 3) = 1;
    grid.at(10, 33) = 1;
    EXPECT_EQ(changes.collect(grid.cells.data(), 320, 64).size(), c.rects) << "merge " << c.mergeCells;
  }
}

TEST(GridChanges, AColumnOfChangesDownTheGridIsOneRectangle) {
  // A stream of grains falling down the middle: one call, not one a band.
  Grid grid(256, 200);
  GridChanges changes(64);
  changes.collect(grid.cells.data(), 256, 200);
  for (int32_t y = 0; y < 200; ++y) grid.at(120, y) = 3;
  const auto& rects = changes.collect(grid.cells.data(), 256, 200);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].height, 200);
  EXPECT_LE(rects[0].width, 2 * GridChanges::kTileColumns);
}

// Random frames of random kinds, in grids of several shapes and at several
// costs: each frame's rectangles hold every changed cell, its changed tiles
// name exactly the changed cells, its rectangles draw few cells when
// few changed, and leave nothing unreported for the next frame.
TEST(GridChanges, EveryChangedCellIsReportedInRandomFrames) {
  struct Shape {
    int32_t width, height;
  };
  std::mt19937 random(2024);
  for (Shape shape : {Shape{32, 32}, Shape{100, 37}, Shape{240, 260}, Shape{1000, 9}}) {
    for (int64_t merge : {int64_t{0}, int64_t{64}, int64_t{4096}}) {
      Grid shown(shape.width, shape.height);
      GridChanges changes(merge);
      changes.collect(shown.cells.data(), shape.width, shape.height);
      for (int frame = 0; frame < 30; ++frame) {
        Grid next = shown;
        const int kind = frame % 3;
        const int count = kind == 0 ? 1 + static_cast<int>(random() % 4) : kind == 1 ? 200 : 0;
        for (int i = 0; i < count; ++i)
          next.at(static_cast<int32_t>(random() % shape.width),
                  static_cast<int32_t>(random() % shape.height)) = static_cast<uint8_t>(random());
        if (kind == 2) {  // a block, as a brush or the barrier makes
          const int32_t x = static_cast<int32_t>(random() % shape.width);
          const int32_t y = static_cast<int32_t>(random() % shape.height);
          for (int32_t row = y; row < std::min(shape.height, y + 5); ++row)
            for (int32_t column = x; column < std::min(shape.width, x + 40); ++column)
              next.at(column, row) ^= 0x11;
        }
        std::vector<GridChanges::ChangedTile> tiles;
        const std::vector<CellRect> rects =
            changes.collect(next.cells.data(), shape.width, shape.height,
                            [&](const GridChanges::ChangedTile& tile) { tiles.push_back(tile); });
        expectCovered(shown, next, rects);
        expectTilesNameTheChangedCells(shown, next, tiles);
        if (kind == 0 && merge == 0) {
          EXPECT_LE(drawnCells(rects), count * int64_t{GridChanges::kTileColumns} * GridChanges::kBandRows);
        }
        shown = next;
        EXPECT_TRUE(changes.collect(shown.cells.data(), shape.width, shape.height).empty());
      }
    }
  }
}

}  // namespace
