// The editor's SceneCanvas on a TTolpCanvas: every call goes to the canvas's
// public operations. The control's size is the window's business: after a
// new grid, onGridChanged lets it place the control again.
#pragma once

#include <functional>

#include "SceneCanvas.h"
#include "Tolpcanvas.h"

// Most calls pass straight through and add no checks, so ranges and failures are as the canvas
// treats them. Those defined outside the class do more: they reset the look, or bring palette,
// control and window in line with a new grid.
class TolpCanvasAdapter : public SceneCanvas {
public:
  explicit TolpCanvasAdapter(TTolpCanvas* canvas) : canvas_(canvas) {}

  // May be left empty. gridChanged calls it before the repaint, so the window can resize the
  // control first.
  std::function<void()> onGridChanged;

  int sceneWidth() const override { return canvas_->getInnerWidth(); }
  int sceneHeight() const override { return canvas_->getInnerHeight(); }
  int cell(int x, int y) const override { return canvas_->getPixel(x, y, DrawDirect); }
  void setCell(int x, int y, int value, TDrawMask mask) override { canvas_->setPixel(x, y, value, mask); }
  void drawLine(int x1, int y1, int x2, int y2, int value, int width, TDrawMask mask) override {
    canvas_->drawLine(x1, y1, x2, y2, value, width, mask);
  }
  int grainCount() const override { return canvas_->getTolpCount(); }
  uint32_t grainEntry(int index) const override { return canvas_->getTolpInfo(index); }
  void addGrain(int type, int x, int y) override { canvas_->addTolp(type, x, y); }
  void deleteGrains(int x, int y, int w, int h) override { canvas_->deleteTolp(x, y, w, h); }
  void deleteGrainsAt(const std::vector<int32_t>& positions) override { canvas_->deleteTolpsAt(positions); }
  void setPointer(const PointerSettings& settings) override;
  int penWidth() const override { return canvas_->getPenWidth(); }
  int eraserWidth() const override { return canvas_->getEraserWidth(); }
  void makeDefaultScene(int width, int height) override;
  // Makes the default scene and then clears it, so onGridChanged runs before the clearing.
  void makeEmptyScene(int width, int height) override;
  // On failure returns false without calling onGridChanged or refreshing the palette;
  // loadSceneBytes does the same.
  bool loadScene(const std::string& path) override;
  bool saveScene(const std::string& path) override { return canvas_->save(path); }
  bool loadSceneBytes(const std::vector<uint8_t>& bytes) override;
  bool saveSceneBytes(std::vector<uint8_t>& bytes) override { return canvas_->saveBytes(bytes); }
  uint32_t speed() const override { return static_cast<uint32_t>(canvas_->getSpeed()); }
  void setSpeed(uint32_t milliseconds) override { canvas_->setSpeed(milliseconds); }
  bool holeCycle() const override { return canvas_->getOpenHole(); }
  void setHoleCycle(bool on) override { canvas_->setOpenHole(on); }
  // Only asks for a repaint; the cells are expected to be changed already.
  void sceneChanged() override { canvas_->Invalidate(); }
  bool userDrawing() const override { return canvas_->getDrawing(); }
  TColor foregroundColour(int index) const override { return canvas_->getForeColor(index); }
  void setForegroundColour(int index, TColor colour) override { canvas_->setForeColor(index, colour, true); }
  TColor backgroundColour(int index) const override { return canvas_->getBackgroundColor(index); }
  void setBackgroundColour(int index, TColor colour) override {
    canvas_->setBackgroundColor(index, colour, true);
  }
  int move(int type, int state, int nibble) const override {
    return canvas_->getTolpMove(type, state, nibble);
  }
  // The number is cast unchecked, so the caller must pass a value of TMoveDirection.
  void setMove(int type, int state, int nibble, int direction) override {
    canvas_->setTolpMove(type, state, nibble, static_cast<TMoveDirection>(direction));
  }
  // Destination comes first, source second.
  void copyMoves(int destination, int source) override { canvas_->copyTolpMove(destination, source); }

private:
  // After a scene was read: the palette and the control follow it.
  bool sceneLoaded(bool loaded);
  // Shared end of making and loading a scene: tells the window, then repaints the canvas.
  void gridChanged();

  // Not owned: it must outlive this adapter, which never deletes it.
  TTolpCanvas* canvas_;
};
