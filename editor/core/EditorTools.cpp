/*
 * Turns the chosen tool, widths and colours into what the canvas needs, and carries out the
 * drawing that goes beyond single pointer positions. The choose functions and pickFromCell take a
 * ToolState by value and return the changed copy, so the caller has to store the result.
 * pointerSettingsFor derives brush values from that state, brushArea works out the cells a brush
 * covers, and pourAlong uses both to fill the gaps of a fast drag. drawShape and
 * removeCoveredGrains change the canvas directly.
 */
#include "EditorTools.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

int clampBrushWidth(int width) {
  return std::clamp(width, ToolState::kMinWidth, ToolState::kMaxWidth);
}

bool drawsWithCanvasPointer(Tool tool) {
  return tool == Tool::Wall || tool == Tool::Eraser || tool == Tool::Grains || tool == Tool::Background;
}

// Widths are clamped here too, so a ToolState with a width out of range still gives a usable
// brush.
PointerSettings pointerSettingsFor(const ToolState& tools) {
  PointerSettings pointer;
  pointer.userDrawing = drawsWithCanvasPointer(tools.tool);
  pointer.penWidth = clampBrushWidth(tools.penWidth);
  pointer.eraserWidth = clampBrushWidth(tools.eraserWidth);
  switch (tools.tool) {
    case Tool::Eraser:
      pointer.drawValue = 0;
      // The left button draws with penWidth, so copying the eraser's width makes both buttons
      // erase equally wide.
      pointer.penWidth = pointer.eraserWidth;
      break;
    case Tool::Grains:
      pointer.drawValue = std::clamp(tools.grainType, ToolState::kFirstGrainType, ToolState::kLastGrainType);
      pointer.mask = DrawTolp;
      break;
    case Tool::Background:
      pointer.drawValue = tools.background & 15;
      pointer.mask = DrawBackground;
      break;
    default: break;  // walls
  }
  return pointer;
}

// Choosing a material tool also sets what a later fill uses. Tools such as Line or Select leave
// fillWith alone.
ToolState chooseTool(ToolState tools, Tool tool) {
  tools.tool = tool;
  if (tool == Tool::Wall) tools.fillWith = FillMaterial::Walls;
  if (tool == Tool::Grains) tools.fillWith = FillMaterial::Grains;
  if (tool == Tool::Background) tools.fillWith = FillMaterial::Background;
  return tools;
}

namespace {
bool drawsEitherMaterial(Tool tool) {
  return tool == Tool::Fill || tool == Tool::Line || tool == Tool::Rectangle;
}
}  // namespace

ToolState chooseGrainType(ToolState tools, int type) {
  tools.grainType = std::clamp(type, ToolState::kFirstGrainType, ToolState::kLastGrainType);
  // Only Fill stays selected, as it can pour grains. Line and Rectangle give way to Grains,
  // because drawShape paints only walls or background.
  if (tools.tool != Tool::Fill) tools.tool = Tool::Grains;
  tools.fillWith = FillMaterial::Grains;
  return tools;
}

ToolState chooseBackground(ToolState tools, int colour) {
  tools.background = colour & 15;
  if (!drawsEitherMaterial(tools.tool)) tools.tool = Tool::Background;
  tools.fillWith = FillMaterial::Background;
  return tools;
}

ToolState chooseWall(ToolState tools) {
  if (!drawsEitherMaterial(tools.tool)) tools.tool = Tool::Wall;
  tools.fillWith = FillMaterial::Walls;
  return tools;
}

// The right button clears, whatever material is chosen.
FillPaint fillPaintFor(const ToolState& tools, bool leftButton) {
  return {leftButton ? tools.fillWith : FillMaterial::Empty, tools.grainType, tools.background};
}

// A cell holds its foreground in the low four bits and its background in the high four. 0x51 has
// foreground 1 and picks the wall; 0x50 has an empty foreground and picks background 5.
ToolState pickFromCell(ToolState tools, uint8_t cell) {
  const int foreground = cell & 15;
  if (foreground == 1) return chooseTool(tools, Tool::Wall);
  if (foreground >= ToolState::kFirstGrainType) {
    tools.grainType = foreground;
    return chooseTool(tools, Tool::Grains);
  }
  tools.background = cell >> 4;
  return chooseTool(tools, Tool::Background);
}

namespace {

// The square paintSquare covers around a point: its corners kept in the
// grid, the rows off the first and the last.
CellRect paintedSquare(CellPoint at, int width, int sceneWidth, int sceneHeight) {
  auto column = [&](int x) { return std::min(std::max(x, 0), sceneWidth - 1); };
  auto row = [&](int y) { return std::min(std::max(y, 1), sceneHeight - 2); };
  // An even width reaches one cell further right and down: at x 10, width 4 covers 9 to 12, while
  // width 5 covers 8 to 12.
  const int left = column(at.x - (width - 1) / 2), right = column(at.x + width / 2);
  const int top = row(at.y - (width - 1) / 2), bottom = row(at.y + width / 2);
  return {left, top, right - left + 1, bottom - top + 1};
}

// The square a pour fills from its corner (x - width / 2, y - width / 2):
// width + 1 cells each way, a negative top starting at row 1.
CellRect pouredSquare(CellPoint at, int width, int sceneWidth, int sceneHeight) {
  const int x = at.x - width / 2, y = at.y - width / 2;
  const int left = std::max(x, 0), top = y < 0 ? 1 : y;
  // Both ends count, hence width + 1 cells: width 4 at x 10 runs from 8 to 12.
  const int right = std::min(x + width, sceneWidth - 1), bottom = std::min(y + width, sceneHeight - 1);
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

std::optional<CellRect> brushArea(const ToolState& tools, bool leftButton, CellPoint at, int sceneWidth,
                                  int sceneHeight) {
  const CellRect grid{0, 0, sceneWidth, sceneHeight};
  if (!contains(grid, at) || sceneHeight < 2 || tools.tool == Tool::Select) return std::nullopt;
  if (tools.tool == Tool::Fill || tools.tool == Tool::Pick) return CellRect{at.x, at.y, 1, 1};
  const PointerSettings pointer = pointerSettingsFor(tools);
  const int width = leftButton ? pointer.penWidth : pointer.eraserWidth;
  CellRect area = paintedSquare(at, width, sceneWidth, sceneHeight);
  if (pointer.mask == DrawTolp && leftButton) area = pouredSquare(at, width, sceneWidth, sceneHeight);
  // Erasing grains starts at the same corner as a pour but covers width cells each way, not width
  // + 1. Parts off the grid are cut by the intersection below.
  if (pointer.mask == DrawTolp && !leftButton) area = {at.x - width / 2, at.y - width / 2, width, width};
  area = intersection(area, grid);
  return isEmpty(area) ? std::nullopt : std::optional<CellRect>(area);
}

void pourAlong(SceneCanvas& canvas, const ToolState& tools, bool leftButton, CellPoint from, CellPoint to) {
  if (tools.tool != Tool::Grains) return;
  const PointerSettings pointer = pointerSettingsFor(tools);
  const int width = leftButton ? pointer.penWidth : pointer.eraserWidth;
  // Brushes half a width apart, as a drawn line's, overlap however the way runs.
  const int spacing = std::max(1, width / 2);
  const int length = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
  // Rounds up, so no gap exceeds the spacing. A length of 10 with spacing 2 gives 5 steps, and the
  // loop stamps at 2, 4, 6 and 8. Both end points are left to the caller, and a length of 0 stamps
  // nothing.
  const int steps = (length + spacing - 1) / spacing;
  for (int i = 1; i < steps; ++i) {
    const CellPoint at{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
    const std::optional<CellRect> area =
        brushArea(tools, leftButton, at, canvas.sceneWidth(), canvas.sceneHeight());
    if (!area) continue;
    if (!leftButton) {
      canvas.deleteGrains(area->x, area->y, area->width, area->height);
      continue;
    }
    for (int x = area->x; x < area->x + area->width; ++x)
      for (int y = area->y; y < area->y + area->height; ++y)
        if ((canvas.cell(x, y) & 15) == 0) canvas.addGrain(pointer.drawValue, x, y);
  }
}

void drawShape(SceneCanvas& canvas, const ToolState& tools, bool erase, CellPoint from, CellPoint to) {
  const TDrawMask mask = tools.shapesPaintBackground ? DrawBackground : DrawForeground;
  // Erasing writes 0 through the same mask, so it clears only the layer that the shapes paint.
  const int value = erase ? 0 : (tools.shapesPaintBackground ? tools.background & 15 : 1);
  const int width = clampBrushWidth(erase ? tools.eraserWidth : tools.penWidth);
  // A line stops short of its end point; each segment ends where the next
  // starts, and a last stamp covers the final point.
  std::vector<CellPoint> corners{from, to};
  if (tools.tool == Tool::Rectangle) corners = {from, {to.x, from.y}, to, {from.x, to.y}, from};
  for (size_t i = 0; i + 1 < corners.size(); ++i)
    canvas.drawLine(corners[i].x, corners[i].y, corners[i + 1].x, corners[i + 1].y, value, width, mask);
  canvas.drawLine(corners.back().x, corners.back().y, corners.back().x, corners.back().y, value, width, mask);
}

// Takes out grains whose type differs from the one their cell shows, and leaves the cells looking
// the same. Returns the number of cells repaired, not of grains removed.
int removeCoveredGrains(SceneCanvas& canvas) {
  const int width = canvas.sceneWidth();
  if (width <= 0) return 0;
  // Positions of grains that do not show in their cell; this pass is all a
  // call costs while nothing is covered (it runs before each step of a drag).
  const auto shows = [&](uint32_t entry) {
    // An entry holds the cell's position, counted row by row, in its low bits and the grain type
    // in bits 24 to 27.
    const int position = static_cast<int>(entry & TolpAdmin::kPositionMask);
    return (canvas.cell(position % width, position / width) & 15) == static_cast<int>((entry >> 24) & 15);
  };
  std::vector<int32_t> covered;
  const int count = canvas.grainCount();
  for (int i = 0; i < count; ++i) {
    const uint32_t entry = canvas.grainEntry(i);
    if (!shows(entry)) covered.push_back(static_cast<int32_t>(entry & TolpAdmin::kPositionMask));
  }
  if (covered.empty()) return 0;
  // Several hidden grains can share a cell. unique drops only neighbouring repeats, so the sort
  // must come first.
  std::sort(covered.begin(), covered.end());
  covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
  // Of those cells, the ones where another grain shows.
  std::vector<bool> isCovered(static_cast<size_t>(width) * static_cast<size_t>(canvas.sceneHeight()));
  for (int32_t position : covered)
    if (static_cast<size_t>(position) < isCovered.size()) isCovered[static_cast<size_t>(position)] = true;
  std::vector<int32_t> shown;
  for (int i = 0; i < count; ++i) {
    const uint32_t entry = canvas.grainEntry(i);
    const auto position = static_cast<size_t>(entry & TolpAdmin::kPositionMask);
    // Collected before anything is deleted, because deleteGrainsAt also takes the visible grains
    // in these cells.
    if (position < isCovered.size() && isCovered[position] && shows(entry))
      shown.push_back(static_cast<int32_t>(position));
  }
  std::sort(shown.begin(), shown.end());
  // Taking the grains off clears their cells' grain types: the cells are
  // put back as they were, with a grain of the type they show where one
  // showed.
  std::vector<int> kept(covered.size());
  for (size_t i = 0; i < covered.size(); ++i) kept[i] = canvas.cell(covered[i] % width, covered[i] / width);
  canvas.deleteGrainsAt(covered);
  for (size_t i = 0; i < covered.size(); ++i) {
    const int position = covered[i], x = position % width, y = position / width;
    canvas.setCell(x, y, kept[i], DrawDirect);
    // Adds one grain per cell even if several of the visible type were there. A cell that shows a
    // wall, or a type without a grain of its own, gets none.
    if (std::binary_search(shown.begin(), shown.end(), position)) canvas.addGrain(kept[i] & 15, x, y);
  }
  return static_cast<int>(covered.size());
}
