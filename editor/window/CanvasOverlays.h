// Drawing what the editor shows over the scene, in the canvas's pixels: a
// cell is a square of zoom x zoom pixels from the canvas's top-left corner.
#pragma once

#include <windows.h>

#include <vector>

#include "CellArea.h"
#include "SceneClip.h"
#include "Tolpcanvas.h"

// The pixels of the cells.
RECT cellBox(const CellRect& area, int zoom);

// A frame around the cells, `width` pixels thick, in two colours: solid
// `under`, dashed `over` on top, so that it shows on any scene.
void frameCells(HDC dc, const CellRect& area, int zoom, COLORREF under, COLORREF over, int width);

// The clip's cells in the scene's colours with its top-left cell at
// `topLeft`; only what lies on the grid of the canvas shows.
void drawClip(HDC dc, const SceneClip& clip, CellPoint topLeft, int zoom, const TTolpCanvas& canvas);

// A line through the middles of the cells, `width` cells thick.
void drawCellPath(HDC dc, const std::vector<CellPoint>& cells, int zoom, int width, COLORREF colour);
