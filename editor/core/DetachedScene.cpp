/*
 * Resizes a scene's grid away from the canvas and writes the scene out as bytes. The cells live in
 * grid_, which the engine reaches through the pointer admin.cells.
 */
#include "DetachedScene.h"

#include <algorithm>
#include <cstdio>

#include "TolpFileIO.h"

void DetachedScene::setSize() {
  grid_.assign(static_cast<size_t>(admin.width) * static_cast<size_t>(admin.height), 0);
  // assign may move the storage, so the engine's pointer has to be set again each time.
  admin.cells = grid_.data();
}

SceneSnapshot DetachedScene::write(const std::string& scratchPath) {
  SceneSnapshot bytes;
  if (!admin.saveFile(scratchPath.c_str()) || !readFileBytes(scratchPath.c_str(), SIZE_MAX, bytes))
    bytes.clear();
  std::remove(scratchPath.c_str());
  return bytes;
}

void DetachedScene::resize(int32_t width, int32_t height) {
  const int32_t oldWidth = admin.width;
  // Cells and grains are copied first, because setSize zeroes the grid and the grain list is reset
  // after it.
  const std::vector<uint8_t> oldGrid = grid_;
  const std::vector<uint32_t> oldGrains(admin.grains, admin.grains + admin.grainCount);
  const int32_t keptWidth = std::min(oldWidth, width);
  const int32_t keptHeight = std::min(admin.height, height);

  admin.width = width;
  admin.height = height;
  setSize();
  admin.resetGrains();
  for (uint32_t entry : oldGrains) {
    const int32_t position = static_cast<int32_t>(entry & TolpAdmin::kPositionMask);
    const int32_t x = position % oldWidth, y = position / oldWidth;
    // Positions depend on the width: 250 at width 100 is x 50, y 2, and becomes 2 * 80 + 50 = 210
    // at width 80.
    if (x < keptWidth && y < keptHeight)
      admin.addGrain(static_cast<uint8_t>(entry >> TolpAdmin::kPositionBits), y * width + x);
  }
  // The old cells win over the grain types the list stamped, as in a file:
  // a grain shut in by the closed barrier keeps its wall.
  for (int32_t y = 0; y < keptHeight; ++y)
    std::copy_n(oldGrid.begin() + static_cast<ptrdiff_t>(y) * oldWidth, keptWidth,
                grid_.begin() + static_cast<ptrdiff_t>(y) * width);
}
