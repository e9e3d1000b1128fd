// Turns the cell grid into the pixels of the picture: each pixel shows the
// cell it falls on (nearest neighbour), so K x K pixels a cell when the
// picture is K times the grid, and a grid larger than the picture shrinks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "GridChanges.h"
#include "PixelFormat.h"
#include "PictureFit.h"

class PictureScaler {
public:
  // A grid of gridWidth x gridHeight cells shown as pictureWidth x pictureHeight pixels.
  void setSizes(int32_t gridWidth, int32_t gridHeight, int32_t pictureWidth, int32_t pictureHeight);
  // Writes the picture into pixels, rows pixelsPerRow apart.
  void paint(const uint8_t* cells, const ColourTable& table, uint32_t* pixels, size_t pixelsPerRow) const;
  // Writes only the part of the picture (x and y from its top-left corner).
  void paint(const uint8_t* cells, const ColourTable& table, uint32_t* pixels, size_t pixelsPerRow,
             const PictureRect& part) const;
  // Writes the pixels of the tile's changed cells only.
  void paint(const uint8_t* cells, const ColourTable& table, uint32_t* pixels, size_t pixelsPerRow,
             const GridChanges::ChangedTile& tile) const;
  // The part of the picture whose pixels show cells of the area: empty when
  // a shrunk picture shows none of them.
  PictureRect pixelsShowing(const CellRect& area) const;

  // The cell under a picture pixel, which must lie inside the picture.
  int32_t cellColumn(int32_t x) const { return columns_[static_cast<size_t>(x)]; }
  int32_t cellRow(int32_t y) const { return rows_[static_cast<size_t>(y)]; }

private:
  int32_t gridWidth_ = 0;
  int32_t zoom_ = 0;              // pixels a cell is wide when the picture is the grid times that; else 0
  int32_t rowZoom_ = 0;           // the same for the height
  std::vector<int32_t> columns_;  // per picture column, its grid column
  std::vector<int32_t> rows_;     // per picture row, its grid row
};
