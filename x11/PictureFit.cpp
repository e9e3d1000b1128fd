/*
 * Sizes and places a scene's picture, handing the placement functions the window as one area with
 * its corner at 0, 0.
 */
#include "PictureFit.h"

#include <algorithm>

namespace {

TolpRect wholeWindow(int32_t windowWidth, int32_t windowHeight) {
  return {0, 0, windowWidth, windowHeight};
}

}  // namespace

TolpGridSize defaultSceneGrid(TolpGridSize requested, int32_t zoom, int32_t windowWidth,
                              int32_t windowHeight) {
  // The division keeps whole cells: 1000 pixels at zoom 3 hold 333. Zoom must be at least 1 here.
  const int32_t width = std::min(requested.width, windowWidth / zoom);
  const int32_t height = std::min(requested.height, windowHeight / zoom);
  return tolpGridSizeFor(width, height);
}

PictureRect centredPicture(int32_t gridWidth, int32_t gridHeight, int32_t zoom, int32_t windowWidth,
                           int32_t windowHeight) {
  // Widened before multiplying, so the product cannot overflow 32 bits.
  return tolpFitOnArea(int64_t{gridWidth} * zoom, int64_t{gridHeight} * zoom,
                       wholeWindow(windowWidth, windowHeight))
      .bounds;
}

PictureRect randomlyPlaced(const PictureRect& picture, int32_t windowWidth, int32_t windowHeight,
                           const TolpRandom& random) {
  return tolpPlaceAtRandom(picture.width, picture.height, wholeWindow(windowWidth, windowHeight), random)
      .bounds;
}
