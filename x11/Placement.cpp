/*
 * Works out how many cells a default scene gets and where a picture lies in the window.
 */
#include "Placement.h"

#include <algorithm>

TolpGridSize defaultSceneGrid(TolpGridSize requested, int32_t zoom, int32_t windowWidth,
                              int32_t windowHeight) {
  // Whole cells only: 1000 pixels at zoom 3 hold 333. The zoom must not be zero.
  const int32_t width = std::min(requested.width, windowWidth / zoom);
  const int32_t height = std::min(requested.height, windowHeight / zoom);
  return tolpGridSizeFor(width, height);
}

PictureRect pictureFor(int32_t gridWidth, int32_t gridHeight, int32_t zoom, int32_t windowWidth,
                       int32_t windowHeight) {
  const int64_t width = int64_t{gridWidth} * zoom;
  const int64_t height = int64_t{gridHeight} * zoom;
  PictureRect picture;
  // Each side is cut to the window on its own, so the picture's proportions can change.
  picture.width = static_cast<int32_t>(std::min<int64_t>(width, windowWidth));
  picture.height = static_cast<int32_t>(std::min<int64_t>(height, windowHeight));
  return picture;
}

PictureRect centred(PictureRect picture, int32_t windowWidth, int32_t windowHeight) {
  picture.x = (windowWidth - picture.width) / 2;
  picture.y = (windowHeight - picture.height) / 2;
  return picture;
}

PictureRect randomlyPlaced(PictureRect picture, int32_t windowWidth, int32_t windowHeight, int (*random)()) {
  const int32_t dx = windowWidth - picture.width;
  const int32_t dy = windowHeight - picture.height;
  // A non-negative random number gives offsets from 0 to dx - 1; without room, 0 avoids a
  // remainder by zero.
  picture.x = dx > 0 ? random() % dx : 0;
  picture.y = dy > 0 ? random() % dy : 0;
  return picture;
}
