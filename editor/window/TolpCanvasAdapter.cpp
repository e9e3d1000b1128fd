#include "TolpCanvasAdapter.h"

#include <algorithm>

void TolpCanvasAdapter::setPointer(const PointerSettings& settings) {
  canvas_->setDrawing(settings.userDrawing);
  canvas_->SetDrawColorIndex(settings.drawValue);
  canvas_->SetDrawColorMask(settings.mask);
  canvas_->setPenWidth(settings.penWidth);
  canvas_->setEraserWidth(settings.eraserWidth);
}

namespace {

// What a scene starts from: the colours, move tables and texts of a canvas
// just made, not those of the scene opened before.
void takeFreshLook(TTolpCanvas* canvas) {
  TTolpCanvas fresh(nullptr);
  for (int i = 0; i < 256; ++i) canvas->setPaletteColor(i, fresh.getPaletteColor(i), false);
  for (int type = 0; type < TolpAdmin::kTypes; ++type)
    for (int state = 0; state < 16; ++state)
      for (int nibble = 0; nibble < 16; ++nibble) {
        const auto direction = static_cast<TMoveDirection>(fresh.getTolpMove(type, state, nibble));
        canvas->setTolpMove(type, state, nibble, direction);
      }
  canvas->setTitle("");
  canvas->setExtraInfo("");
  canvas->setSpeed(fresh.getSpeed());
}

}  // namespace

void TolpCanvasAdapter::makeDefaultScene(int width, int height) {
  takeFreshLook(canvas_);
  // A control of no size counts as never sized, and its first paint would
  // make a grid of its own.
  canvas_->SetBounds(canvas_->Left(), canvas_->Top(), std::max(canvas_->Width(), 1),
                     std::max(canvas_->Height(), 1));
  canvas_->initSize(width, height);
  gridChanged();
}

void TolpCanvasAdapter::makeEmptyScene(int width, int height) {
  makeDefaultScene(width, height);
  canvas_->clear();
}

bool TolpCanvasAdapter::loadScene(const std::string& path) {
  return sceneLoaded(canvas_->load(path));
}

bool TolpCanvasAdapter::loadSceneBytes(const std::vector<uint8_t>& bytes) {
  return sceneLoaded(canvas_->loadBytes(bytes.data(), bytes.size()));
}

bool TolpCanvasAdapter::sceneLoaded(bool loaded) {
  if (!loaded) return false;
  // The palette object still has the previous scene's colours.
  canvas_->ColorChanged();
  gridChanged();
  return true;
}

void TolpCanvasAdapter::gridChanged() {
  if (onGridChanged) onGridChanged();
  canvas_->Invalidate();
}
