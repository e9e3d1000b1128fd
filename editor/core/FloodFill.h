// Fill: the 4-connected region of cells like the one clicked, filled with a
// material. Cells are alike when they hold the same foreground (a wall, or
// grains of one type) or, when empty, the same background colour: what the
// person sees as one area.
#pragma once

#include <cstdint>
#include <vector>

#include "CellArea.h"
#include "SceneCanvas.h"

// What a fill puts into the region. Walls, grains and Empty keep each
// cell's background; Background keeps each cell's foreground.
enum class FillMaterial : uint8_t { Walls, Grains, Background, Empty };

struct FillPaint {
  FillMaterial material = FillMaterial::Walls;
  int grainType = 14;  // for Grains: 2 to 15
  int background = 0;  // for Background: 0 to 15
};

// Columns left to right (both included) of one row.
struct RowSpan {
  int y;
  int left;
  int right;
};

// The region of cells alike with the cell at `seed`, as row spans; nothing
// when the seed lies outside the grid.
std::vector<RowSpan> regionAt(const CellGrid& grid, CellPoint seed);

// Whether filling the region would change any cell.
bool fillChanges(const CellGrid& grid, const std::vector<RowSpan>& region, const FillPaint& paint);

// Fills the region: every cell gets the material, and grains leave the
// region's cells unless the material is a background colour. With grains,
// every cell of the region becomes a grain of the type.
void applyFill(SceneCanvas& canvas, const CellGrid& grid, const std::vector<RowSpan>& region,
               const FillPaint& paint);
