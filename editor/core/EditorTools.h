// The drawing tools. Wall, Eraser, Grains and Background draw with the
// canvas's own pointer drawing, set up by pointerSettingsFor; Line and
// Rectangle are drawn by the editor when the drag ends (drawShape); Fill
// fills the region clicked (FloodFill.h); Select marks a rectangle
// (SelectionEdits.h); Pick reads a cell into the tools (pickFromCell).
#pragma once

#include <cstdint>
#include <optional>

#include "CellArea.h"
#include "FloodFill.h"
#include "SceneCanvas.h"
#include "TolpDefaults.h"

enum class Tool : uint8_t { Wall, Eraser, Grains, Background, Line, Rectangle, Fill, Select, Pick };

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
  // What Fill puts in: the material chosen last (walls at first).
  FillMaterial fillWith = FillMaterial::Walls;
};

// Choosing a tool, or a material from the menus or the palette. The Wall,
// Grains and Background tools make their material the one Fill uses. A grain
// type, a background colour or the wall chosen becomes Fill's material, and
// switches to the tool that draws it, unless the tool is Fill (or, for a
// background colour or the wall, Line or Rectangle, which draw either).
ToolState chooseTool(ToolState tools, Tool tool);
ToolState chooseGrainType(ToolState tools, int type);
ToolState chooseBackground(ToolState tools, int colour);
ToolState chooseWall(ToolState tools);

// What a fill with the button puts in: the chosen material with the left
// button, emptiness with the others.
FillPaint fillPaintFor(const ToolState& tools, bool leftButton);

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

// The cells a press of the button at `at` works on, as the outline of the
// brush under the pointer shows them: the square the pen or the eraser
// paints, the square the Grains tool pours into (its width plus one cell) or
// takes grains from, the pen's square for Line and Rectangle, the one cell
// for Fill and Pick. Within the grid; nothing for Select or outside it.
std::optional<CellRect> brushArea(const ToolState& tools, bool leftButton, CellPoint at, int sceneWidth,
                                  int sceneHeight);

// The Grains tool's strokes between two points of a drag: the canvas pours
// (or takes grains) at each point the pointer reports, and this fills the
// way from `from` to `to`, both left to the canvas, so that a quick drag
// leaves no gaps. Other tools do nothing.
void pourAlong(SceneCanvas& canvas, const ToolState& tools, bool leftButton, CellPoint from, CellPoint to);

// A line or a rectangle outline from `from` to `to`, both ends included,
// drawn with the pen (erasing with the eraser when `erase`).
void drawShape(SceneCanvas& canvas, const ToolState& tools, bool erase, CellPoint from, CellPoint to);

// Grains whose cell no longer shows them (a wall or the eraser was drawn over
// them) leave the grain list; their cells keep what was drawn. Otherwise the
// step would bring them back. Returns how many cells were mended.
int removeCoveredGrains(SceneCanvas& canvas);
