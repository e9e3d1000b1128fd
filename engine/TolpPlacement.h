// Where a scene's picture goes on an area of the screen, the same for the
// saver on Windows (the canvas on one monitor) and the Linux display (the
// picture in its window): fitted to the area or centred in it, then, when it
// wanders, put at a random place inside. Plain arithmetic over rectangles.
#pragma once

#include <cstdint>
#include <functional>

#include "TolpRect.h"

struct TolpFit {
  TolpRect bounds;
  bool shrunk = false;  // narrower or lower than the picture's own size
};

// The fit-or-centre rule: in each direction a picture larger than the area
// gets the area's extent from its start, a smaller one is centred in it
// (rounding down). width and height are the picture's own size, never a
// fitted one, so that the result depends only on the area.
TolpFit tolpFitOnArea(int64_t width, int64_t height, const TolpRect& area);

// Gives a non-negative number, as rand() does.
using TolpRandom = std::function<int()>;

// A random place on an area: the picture is fitted to it, then its x is
// drawn first and its y second, each modulo the room left (none drawn, and
// the area's edge taken, where there is no room).
TolpFit tolpPlaceAtRandom(int64_t width, int64_t height, const TolpRect& area, const TolpRandom& random);
