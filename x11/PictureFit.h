// The picture of a scene in the window, by the saver's rules: a default
// scene is made no larger than the window, a loaded scene larger than the
// window is shrunk to it, and the picture sits centred or, when it wanders,
// at a random place inside the window (the rule of TolpPlacement.h, on the
// window as its one area).
#pragma once

#include <cstdint>

#include "TolpGridSize.h"
#include "TolpPlacement.h"

// The picture in the window, or a part of it, in pixels.
using PictureRect = TolpRect;

// The grid of the default scene for a requested size in cells, zoom pixels a
// cell, in a window of windowWidth x windowHeight pixels: a side whose picture
// would not fit the window is cut to the cells that fit.
TolpGridSize defaultSceneGrid(TolpGridSize requested, int32_t zoom, int32_t windowWidth,
                              int32_t windowHeight);

// The picture of a grid at zoom pixels a cell, each side shrunk to the
// window's when larger, centred in the window (rounded down).
PictureRect centredPicture(int32_t gridWidth, int32_t gridHeight, int32_t zoom, int32_t windowWidth,
                           int32_t windowHeight);

// The picture moved to a random place wholly inside the window, x drawn first.
PictureRect randomlyPlaced(const PictureRect& picture, int32_t windowWidth, int32_t windowHeight,
                           const TolpRandom& random);
