#include "EditorTools.h"

#include <algorithm>
#include <vector>

int clampBrushWidth(int width) {
  return std::clamp(width, ToolState::kMinWidth, ToolState::kMaxWidth);
}

bool drawsWithCanvasPointer(Tool tool) {
  return tool == Tool::Wall || tool == Tool::Eraser || tool == Tool::Grains || tool == Tool::Background;
}

PointerSettings pointerSettingsFor(const ToolState& tools) {
  PointerSettings pointer;
  pointer.userDrawing = drawsWithCanvasPointer(tools.tool);
  pointer.penWidth = clampBrushWidth(tools.penWidth);
  pointer.eraserWidth = clampBrushWidth(tools.eraserWidth);
  switch (tools.tool) {
    case Tool::Eraser:
      pointer.drawValue = 0;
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

ToolState pickFromCell(ToolState tools, uint8_t cell) {
  const int foreground = cell & 15;
  if (foreground == 1) {
    tools.tool = Tool::Wall;
  } else if (foreground >= ToolState::kFirstGrainType) {
    tools.tool = Tool::Grains;
    tools.grainType = foreground;
  } else {
    tools.tool = Tool::Background;
    tools.background = cell >> 4;
  }
  return tools;
}

void drawShape(SceneCanvas& canvas, const ToolState& tools, bool erase, CellPoint from, CellPoint to) {
  const TDrawMask mask = tools.shapesPaintBackground ? DrawBackground : DrawForeground;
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

int removeCoveredGrains(SceneCanvas& canvas) {
  const int width = canvas.sceneWidth();
  if (width <= 0) return 0;
  // Positions of grains that show in their cell, and of those that do not.
  std::vector<int> shown;
  std::vector<int> covered;
  const int count = canvas.grainCount();
  for (int i = 0; i < count; ++i) {
    const uint32_t entry = canvas.grainEntry(i);
    const int position = static_cast<int>(entry & TolpAdmin::kPositionMask);
    const int type = static_cast<int>((entry >> 24) & 15);
    if ((canvas.cell(position % width, position / width) & 15) == type)
      shown.push_back(position);
    else
      covered.push_back(position);
  }
  if (covered.empty()) return 0;
  std::sort(covered.begin(), covered.end());
  covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
  std::sort(shown.begin(), shown.end());
  for (int position : covered) {
    const int x = position % width, y = position / width;
    const int kept = canvas.cell(x, y);
    canvas.deleteGrains(x, y, 1, 1);
    canvas.setCell(x, y, kept, DrawDirect);
    if (std::binary_search(shown.begin(), shown.end(), position)) canvas.addGrain(kept & 15, x, y);
  }
  return static_cast<int>(covered.size());
}
