/*
 * Carries out the test canvas's longer operations on the engine's cells and colours. A cell byte
 * holds the foreground in its low four bits and the background in its high four, so a write shifts
 * the value where needed and keeps the other half through keepMask. Outside the grid a read gives
 * 0 and a write does nothing.
 */
#include "EngineSceneCanvas.h"

namespace {
// Background 5 becomes 0x50; a value of 16 or more is taken as shifted already.
uint8_t cellValue(int value, TDrawMask mask) {
  return static_cast<uint8_t>(value < 16 && mask == DrawBackground ? value * 16 : value);
}
}  // namespace

int EngineSceneCanvas::cell(int x, int y) const {
  const TolpAdmin& a = engine.admin;
  if (a.cells == nullptr || x < 0 || y < 0 || x >= a.width || y >= a.height) return 0;
  return a.cells[y * a.width + x];
}

void EngineSceneCanvas::setCell(int x, int y, int value, TDrawMask mask) {
  TolpAdmin& a = engine.admin;
  if (a.cells == nullptr || x < 0 || y < 0 || x >= a.width || y >= a.height) return;
  uint8_t& c = a.cells[y * a.width + x];
  c = static_cast<uint8_t>((c & keepMask(mask)) | cellValue(value, mask));
}

void EngineSceneCanvas::drawLine(int x1, int y1, int x2, int y2, int value, int width, TDrawMask mask) {
  engine.admin.paintLine(x1, y1, x2, y2, cellValue(value, mask), width, keepMask(mask));
}

void EngineSceneCanvas::addGrain(int type, int x, int y) {
  engine.admin.addGrainAt(static_cast<uint8_t>(type), x, y);
}

void EngineSceneCanvas::setForegroundColour(int index, TColor colour) {
  const int foreground = index & 15;
  // Colours are indexed by the whole cell byte, so foreground 3 owns entries 3, 19, 35 and on to
  // 243. Foreground 0 may write entry 0 alone, because 16, 32 and so on are the background
  // colours.
  if (foreground == 0) {
    engine.admin.colours[0] = colour;
    return;
  }
  for (int background = 0; background < 16; ++background)
    engine.admin.colours[16 * background + foreground] = colour;
}

void EngineSceneCanvas::setPointer(const PointerSettings& settings) {
  pointer = settings;
  engine.admin.penWidth = settings.penWidth;
  engine.admin.eraserWidth = settings.eraserWidth;
  engine.admin.drawing = settings.userDrawing ? 1 : 0;
}

void EngineSceneCanvas::makeGrid(int width, int height) {
  // Rounds the width down to a multiple of 4, so 30 becomes 28.
  engine.makeGrid(width & ~3, height);
}

void EngineSceneCanvas::makeDefaultScene(int width, int height) {
  // As on the canvas, a new scene starts from the move tables of a fresh engine.
  for (int type = 0; type < TolpAdmin::kTypes; ++type)
    engine.admin.loadTemplate(type, engine.admin.templates[0]);
  makeGrid(width, height);
  engine.admin.buildScene();
}

void EngineSceneCanvas::makeEmptyScene(int width, int height) {
  makeGrid(width, height);
  engine.admin.resetGrains();
  engine.admin.clearCells();
}
