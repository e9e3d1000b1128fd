/*
 * Finds the connected area of cells that look like a seed cell and puts a material into it.
 * regionAt turns the grid into row spans, and fillChanges and applyFill then walk those spans over
 * the same grid, so the grid must be the one the region was computed from. For materials other
 * than grains, applyFill writes the very byte that fillChanges compared, while grains go through
 * the canvas's grain list.
 */
#include "FloodFill.h"

#include <algorithm>

namespace {

// A cell byte has its foreground in the low four bits and its background in the high four. So 0x21
// and 0x51 are alike, both being walls, but the empty cells 0x20 and 0x50 are not.
bool alike(uint8_t a, uint8_t b) {
  const int foreground = a & 15;
  return foreground == (b & 15) && (foreground != 0 || (a >> 4) == (b >> 4));
}

int grainTypeOf(const FillPaint& paint) {
  return std::clamp(paint.grainType, 2, 15);
}

// The byte a cell of the region shows after the fill.
uint8_t filled(uint8_t cell, const FillPaint& paint) {
  // From a cell 0x3E, Walls gives 0x31, Background 5 gives 0x5E and Empty gives 0x30.
  switch (paint.material) {
    case FillMaterial::Walls: return static_cast<uint8_t>((cell & 0xF0) | 1);
    case FillMaterial::Grains: return static_cast<uint8_t>((cell & 0xF0) | grainTypeOf(paint));
    case FillMaterial::Background: return static_cast<uint8_t>((cell & 0x0F) | (paint.background & 15) << 4);
    case FillMaterial::Empty: break;
  }
  return static_cast<uint8_t>(cell & 0xF0);
}

}  // namespace

std::vector<RowSpan> regionAt(const CellGrid& grid, CellPoint seed) {
  std::vector<RowSpan> region;
  if (seed.x < 0 || seed.y < 0 || seed.x >= grid.width || seed.y >= grid.height) return region;
  const uint8_t like = grid.at(seed.x, seed.y);
  std::vector<uint8_t> seen(grid.cells.size(), 0);
  auto open = [&](int x, int y) {
    const size_t i = static_cast<size_t>(y) * grid.width + x;
    return seen[i] == 0 && alike(grid.cells[i], like);
  };
  // Each seed grows into the longest run of its row; the rows above and
  // below then get one seed for each run of open cells beside it.
  std::vector<CellPoint> seeds{seed};
  while (!seeds.empty()) {
    const CellPoint p = seeds.back();
    seeds.pop_back();
    // A run can be seeded from the row above and from the row below before either seed is taken
    // up; the later one ends here.
    if (!open(p.x, p.y)) continue;
    int left = p.x, right = p.x;
    while (left > 0 && open(left - 1, p.y)) --left;
    while (right + 1 < grid.width && open(right + 1, p.y)) ++right;
    // Marking the run before looking at its neighbours keeps them from seeding it again, and the
    // loop ends because each span marks new cells.
    std::fill_n(seen.begin() + static_cast<ptrdiff_t>(p.y) * grid.width + left, right - left + 1, 1);
    region.push_back({p.y, left, right});
    for (int y : {p.y - 1, p.y + 1}) {
      if (y < 0 || y >= grid.height) continue;
      // Only the first open column of a run is seeded: below a span 2 to 5 with columns 2, 3 and 5
      // open, the seeds are 2 and 5. A run reaching beyond the span is widened when its seed is
      // taken up.
      for (int x = left; x <= right; ++x)
        if (open(x, y) && (x == left || !open(x - 1, y))) seeds.push_back({x, y});
    }
  }
  return region;
}

bool fillChanges(const CellGrid& grid, const std::vector<RowSpan>& region, const FillPaint& paint) {
  for (const RowSpan& span : region)
    for (int x = span.left; x <= span.right; ++x) {
      const uint8_t cell = grid.at(x, span.y);
      if (filled(cell, paint) != cell) return true;
    }
  return false;
}

void applyFill(SceneCanvas& canvas, const CellGrid& grid, const std::vector<RowSpan>& region,
               const FillPaint& paint) {
  // Old grains must go before the cells are drawn, as a grain still listed would come back at the
  // next step, and before addGrain, or the new ones would go too.
  if (paint.material != FillMaterial::Background && canvas.grainCount() > 0) {
    std::vector<uint8_t> inRegion(grid.cells.size(), 0);
    for (const RowSpan& span : region)
      std::fill_n(inRegion.begin() + static_cast<ptrdiff_t>(span.y) * grid.width + span.left,
                  span.right - span.left + 1, 1);
    removeGrains(canvas,
                 [&](uint32_t entry) { return inRegion[static_cast<size_t>(grainPosition(entry))] != 0; });
  }
  for (const RowSpan& span : region)
    for (int x = span.left; x <= span.right; ++x) {
      if (paint.material == FillMaterial::Grains)
        canvas.addGrain(grainTypeOf(paint), x, span.y);
      else
        canvas.setCell(x, span.y, filled(grid.at(x, span.y), paint), DrawDirect);
    }
}
