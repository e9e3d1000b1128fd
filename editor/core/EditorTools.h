// The drawing tools. Wall, Eraser, Grains and Background draw with the
// canvas's own pointer drawing, set up by pointerSettingsFor; Line and
// Rectangle are drawn by the editor when the drag ends (drawShape); Pick
// reads a cell into the tools (pickFromCell).
#pragma once

#include <cstdint>

#include "SceneCanvas.h"
#include "TolpDefaults.h"

enum class Tool : uint8_t { Wall, Eraser, Grains, Background, Line, Rectangle, Pick };

struct ToolState {
  static constexpr int kMinWidth = 1;
  static constexpr int kMaxWidth = 32;
  static constexpr int kFirstGrainType = 2;
  static constexpr int kLastGrainType = 15;

  Tool tool = Tool::Wall;
  int grainType = 14;                     // 2 to 15
  int background = 1;                     // 0 to 15
  int penWidth = kDefaultPenWidth;        // 1 to 32
  int eraserWidth = kDefaultEraserWidth;  // 1 to 32
  // Lines and rectangles paint the background colour instead of walls.
  bool shapesPaintBackground = false;
};

// Keeps a width within 1 to 32.
int clampBrushWidth(int width);

// What the canvas's pointer drawing does for the tool: the left button draws
// the tool's value, every other button erases. The Eraser erases with both,
// at the eraser's width. Line, Rectangle and Pick leave the pointer to the editor.
PointerSettings pointerSettingsFor(const ToolState& tools);

// Whether the tool draws through the canvas's pointer drawing.
bool drawsWithCanvasPointer(Tool tool);

// The tool that puts back what the cell holds: a wall, a grain type, or the
// background colour of an empty cell.
ToolState pickFromCell(ToolState tools, uint8_t cell);

struct CellPoint {
  int x;
  int y;
};

// A line or a rectangle outline from `from` to `to`, both ends included,
// drawn with the pen (erasing with the eraser when `erase`).
void drawShape(SceneCanvas& canvas, const ToolState& tools, bool erase, CellPoint from, CellPoint to);

// Grains whose cell no longer shows them (a wall or the eraser was drawn over
// them) leave the grain list; their cells keep what was drawn. Otherwise the
// step would bring them back. Returns how many cells were mended.
int removeCoveredGrains(SceneCanvas& canvas);
