#include "DetachedScene.h"

#include <algorithm>
#include <cstdio>

#include "TolpFileIO.h"

void DetachedScene::setSize() {
  grid_.assign(static_cast<size_t>(admin.width) * static_cast<size_t>(admin.height), 0);
  admin.cells = grid_.data();
}

SceneSnapshot DetachedScene::write(const std::string& scratchPath) {
  SceneSnapshot bytes;
  if (!admin.saveFile(scratchPath.c_str()) || !readFileBytes(scratchPath.c_str(), SIZE_MAX, bytes))
    bytes.clear();
  std::remove(scratchPath.c_str());
  return bytes;
}

void DetachedScene::reframe(int32_t left, int32_t top, int32_t width, int32_t height) {
  const int32_t oldWidth = admin.width, oldHeight = admin.height;
  const std::vector<uint8_t> oldGrid = grid_;
  const std::vector<uint32_t> oldGrains(admin.grains, admin.grains + admin.grainCount);
  // The old columns and rows that land in the new grid.
  const int32_t firstX = std::max(left, 0), lastX = std::min(oldWidth, left + width);
  const int32_t firstY = std::max(top, 0), lastY = std::min(oldHeight, top + height);

  admin.width = width;
  admin.height = height;
  admin.wallRow -= top;
  setSize();
  admin.resetGrains();
  for (uint32_t entry : oldGrains) {
    const int32_t position = static_cast<int32_t>(entry & TolpAdmin::kPositionMask);
    const int32_t x = position % oldWidth, y = position / oldWidth;
    if (x >= firstX && x < lastX && y >= firstY && y < lastY)
      admin.addGrain(static_cast<uint8_t>(entry >> TolpAdmin::kPositionBits), (y - top) * width + (x - left));
  }
  // The old cells win over the grain types the list stamped, as in a file:
  // a grain shut in by the closed barrier keeps its wall.
  for (int32_t y = firstY; y < lastY && firstX < lastX; ++y)
    std::copy(oldGrid.begin() + static_cast<ptrdiff_t>(y) * oldWidth + firstX,
              oldGrid.begin() + static_cast<ptrdiff_t>(y) * oldWidth + lastX,
              grid_.begin() + static_cast<ptrdiff_t>(y - top) * width + (firstX - left));
}
