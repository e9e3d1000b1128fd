// The editor's canvas interface over a bare engine, for the tests: cells,
// grains and scene files go straight to the engine; the pointer settings are
// recorded.
#pragma once

#include <new>

#include "GridPicture.h"
#include "SceneCanvas.h"

// Lets editor code run on real cells and grains without a window. The engine and the switches are
// public so that a test can prepare or inspect state directly, past the interface.
class EngineSceneCanvas : public SceneCanvas {
public:
  EngineSceneCanvas() = default;
  // Each character is one cell: '.' is empty, '#' a wall, and a letter a grain, counted from 'a'
  // as type 0, so 'o' is type 14.
  explicit EngineSceneCanvas(const std::vector<std::string>& rows) : engine(rows) {}

  TestEngine engine;
  // Holds what setPointer last received. The engine gets only the two widths and the drawing flag,
  // so the draw value and the mask can be read only here.
  PointerSettings pointer;
  // Goes up by one with each sceneChanged call, so a test can see whether a change was reported.
  int sceneChanges = 0;
  // When false, saveScene fails as a full disk would.
  bool savesWork = true;
  // When false, the scene in memory cannot be encoded or decoded: memory
  // runs out.
  bool bytesSaveWork = true;
  bool bytesLoadWork = true;

  int sceneWidth() const override { return engine.admin.width; }
  int sceneHeight() const override { return engine.admin.height; }
  int cell(int x, int y) const override;
  void setCell(int x, int y, int value, TDrawMask mask) override;
  void drawLine(int x1, int y1, int x2, int y2, int value, int width, TDrawMask mask) override;
  int grainCount() const override { return engine.admin.grainCount; }
  // The index is not checked, so it must lie between 0 and grainCount() - 1.
  uint32_t grainEntry(int index) const override { return engine.admin.grains[index]; }
  void addGrain(int type, int x, int y) override;
  void deleteGrains(int x, int y, int w, int h) override { engine.admin.deleteGrains(x, y, w, h); }
  void deleteGrainsAt(const std::vector<int32_t>& positions) override {
    engine.admin.deleteGrainsAt(positions);
  }
  void setPointer(const PointerSettings& settings) override;
  int penWidth() const override { return engine.admin.penWidth; }
  int eraserWidth() const override { return engine.admin.eraserWidth; }
  void makeDefaultScene(int width, int height) override;
  void makeEmptyScene(int width, int height) override;
  bool loadScene(const std::string& path) override { return engine.admin.loadFile(path.c_str()); }
  bool saveScene(const std::string& path) override {
    // The flag is tested first, so a simulated failure never reaches the engine and leaves the
    // file at that path alone.
    return savesWork && engine.admin.saveFile(path.c_str());
  }
  bool loadSceneBytes(const std::vector<uint8_t>& bytes) override {
    // Throws before the engine is called, so the scene in memory stays as it was.
    if (!bytesLoadWork) throw std::bad_alloc();
    return engine.load(bytes);
  }
  bool saveSceneBytes(std::vector<uint8_t>& bytes) override {
    if (!bytesSaveWork) throw std::bad_alloc();
    return engine.admin.saveBytes(bytes);
  }
  uint32_t speed() const override { return static_cast<uint32_t>(engine.admin.speed); }
  void setSpeed(uint32_t milliseconds) override { engine.admin.speed = static_cast<int32_t>(milliseconds); }
  bool holeCycle() const override { return engine.admin.openHole != 0; }
  void setHoleCycle(bool on) override { engine.admin.openHole = on ? 1 : 0; }
  void sceneChanged() override { ++sceneChanges; }
  bool userDrawing() const override { return engine.admin.drawing != 0; }
  TColor foregroundColour(int index) const override { return engine.admin.colours[index & 15]; }
  void setForegroundColour(int index, TColor colour) override;
  // Background colours sit at entries 0, 16, 32 up to 240. Entry 0 is also foreground 0, so
  // setting either one changes both.
  TColor backgroundColour(int index) const override { return engine.admin.colours[16 * (index & 15)]; }
  void setBackgroundColour(int index, TColor colour) override {
    engine.admin.colours[16 * (index & 15)] = colour;
  }
  int move(int type, int state, int nibble) const override {
    return engine.admin.getMove(type, state, nibble);
  }
  void setMove(int type, int state, int nibble, int direction) override {
    engine.admin.setMove(type, state, nibble, static_cast<TMoveDirection>(direction));
  }
  void copyMoves(int destination, int source) override { engine.admin.copyMove(destination, source); }

private:
  // Gives the engine its grid for both scene makers, which fill it afterwards.
  void makeGrid(int width, int height);
};
