#include "CanvasScene.h"

#include <algorithm>

void CanvasScene::setPointer(const PointerSettings& settings) {
  canvas_->setDrawing(settings.userDrawing);
  canvas_->SetDrawColorIndex(settings.drawValue);
  canvas_->SetDrawColorMask(settings.mask);
  canvas_->setPenWidth(settings.penWidth);
  canvas_->setEraserWidth(settings.eraserWidth);
}

void CanvasScene::makeDefaultScene(int width, int height) {
  // A control of no size counts as never sized, and its first paint would
  // make a grid of its own.
  canvas_->SetBounds(canvas_->Left(), canvas_->Top(), std::max(canvas_->Width(), 1),
                     std::max(canvas_->Height(), 1));
  canvas_->initSize(width, height);
  gridChanged();
}

void CanvasScene::makeEmptyScene(int width, int height) {
  makeDefaultScene(width, height);
  canvas_->clear();
}

bool CanvasScene::loadScene(const std::string& path) {
  if (!canvas_->load(path)) return false;
  // The palette object still has the previous scene's colours.
  canvas_->ColorChanged();
  gridChanged();
  return true;
}

void CanvasScene::gridChanged() {
  if (onGridChanged) onGridChanged();
  canvas_->Invalidate();
}
