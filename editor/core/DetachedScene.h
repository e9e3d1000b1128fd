// A scene apart from the canvas: the bytes of a scene file read into an
// engine of its own, changed there and written back as bytes. The editor
// changes what the canvas has no operation for this way (the barrier row, the
// hole-cycle counters, the grid's size) and hands the bytes back to the canvas
// as one edit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tolpadmin.h"
#include "UndoStack.h"

class DetachedScene : public TolpOwner {
public:
  DetachedScene() = default;
  DetachedScene(const DetachedScene&) = delete;
  DetachedScene& operator=(const DetachedScene&) = delete;

  // False for bytes that are no scene file (nothing changes then).
  bool read(const SceneSnapshot& bytes) { return admin.loadBytes(bytes.data(), bytes.size()); }
  // The scene as a version-4 file, through `scratchPath` (overwritten, then
  // removed); empty when it cannot be written.
  SceneSnapshot write(const std::string& scratchPath);

  // A grid of width x height cells that keeps the old one at its top-left:
  // cells beyond the old grid are empty on background 0, grains outside the
  // new one are dropped and the others keep their order.
  void resize(int32_t width, int32_t height);

  void setSize() override;

  TolpAdmin admin{this};

private:
  std::vector<uint8_t> grid_;
};
