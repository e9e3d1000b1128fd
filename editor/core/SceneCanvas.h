// What the editor asks of the grain canvas. The window forwards every call to
// its TTolpCanvas (TolpCanvasAdapter); the tests put a bare engine behind it,
// so the editor's logic runs without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TolpDefaults.h"
#include "Tolpadmin.h"

// How the canvas's own pointer drawing behaves: the canvas draws with the
// left button (drawValue, penWidth) and erases with the others (eraserWidth).
struct PointerSettings {
  bool userDrawing = true;
  int drawValue = 1;
  TDrawMask mask = DrawForeground;
  int penWidth = kDefaultPenWidth;
  int eraserWidth = kDefaultEraserWidth;

  bool operator==(const PointerSettings& other) const {
    return userDrawing == other.userDrawing && drawValue == other.drawValue && mask == other.mask &&
           penWidth == other.penWidth && eraserWidth == other.eraserWidth;
  }
};

class SceneCanvas {
public:
  virtual ~SceneCanvas() = default;

  virtual int sceneWidth() const = 0;
  virtual int sceneHeight() const = 0;
  // The whole cell byte; 0 outside the grid.
  virtual int cell(int x, int y) const = 0;
  virtual void setCell(int x, int y, int value, TDrawMask mask) = 0;
  virtual void drawLine(int x1, int y1, int x2, int y2, int value, int width, TDrawMask mask) = 0;

  virtual int grainCount() const = 0;
  virtual uint32_t grainEntry(int index) const = 0;
  virtual void addGrain(int type, int x, int y) = 0;
  virtual void deleteGrains(int x, int y, int w, int h) = 0;
  // The grains on these cells (positions y * width + x), in one pass over
  // the list.
  virtual void deleteGrainsAt(const std::vector<int32_t>& positions) = 0;

  virtual void setPointer(const PointerSettings& settings) = 0;
  // The brush widths the scene carries (a loaded file's, or the last set).
  virtual int penWidth() const = 0;
  virtual int eraserWidth() const = 0;

  // A new grid with the default scene in it.
  virtual void makeDefaultScene(int width, int height) = 0;
  // A new grid of empty cells on background 0, without grains.
  virtual void makeEmptyScene(int width, int height) = 0;
  virtual bool loadScene(const std::string& path) = 0;
  virtual bool saveScene(const std::string& path) = 0;
  // The same with the whole scene file in memory: no file is read or written.
  virtual bool loadSceneBytes(const std::vector<uint8_t>& bytes) = 0;
  virtual bool saveSceneBytes(std::vector<uint8_t>& bytes) = 0;

  virtual uint32_t speed() const = 0;
  virtual void setSpeed(uint32_t milliseconds) = 0;
  virtual bool holeCycle() const = 0;
  virtual void setHoleCycle(bool on) = 0;

  // The editor changed cells by itself: show them.
  virtual void sceneChanged() = 0;

  // Whether the scene lets the pointer draw (the file's UserDrawing flag).
  virtual bool userDrawing() const = 0;
  // Colours 0 to 15, shown at once. A foreground colour is what cells of
  // that foreground show on any background (colour 0 only on background 0);
  // a background colour is what empty cells on it show.
  virtual TColor foregroundColour(int index) const = 0;
  virtual void setForegroundColour(int index, TColor colour) = 0;
  virtual TColor backgroundColour(int index) const = 0;
  virtual void setBackgroundColour(int index, TColor colour) = 0;
  // Move tables, with the canvas's checks: setMove refuses a direction into
  // a side the state marks as occupied.
  virtual int move(int type, int state, int nibble) const = 0;
  virtual void setMove(int type, int state, int nibble, int direction) = 0;
  virtual void copyMoves(int destination, int source) = 0;
};
