// Where the saver window puts its canvas, as plain arithmetic over
// rectangles, so that every monitor layout can be checked without a window.
//
// The saver window covers every monitor; the canvas always lies wholly on
// one of them. An area is the part of one monitor that the window covers, in
// the window's coordinates; with one monitor it is the whole window.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

struct PlaceRect {
  int left, top, width, height;
  bool operator==(const PlaceRect& other) const {
    return left == other.left && top == other.top && width == other.width && height == other.height;
  }
};

struct CanvasFit {
  PlaceRect bounds;
  bool shrunk;  // narrower or lower than the canvas's own size
};

// The fit-or-centre rule: in each direction a canvas larger than the area
// gets the area's extent from its start, a smaller one is centred in it
// (rounding down). width and height are the canvas's own size, the one the
// saver made it (from the settings or a loaded scene), never a fitted one:
// so the result depends only on the area, however often it changed before.
CanvasFit FitCanvas(int width, int height, const PlaceRect& area);

// The monitors as areas of a window at `window` (screen coordinates): each
// monitor's part inside the window, moved to the window's origin; monitors
// outside it are left out. `primary` is the main monitor's index in
// `monitors`; on return, the main area's index (or the first area's when the
// main monitor lies outside). No monitor inside: the whole window.
std::vector<PlaceRect> MonitorAreas(const std::vector<PlaceRect>& monitors, size_t& primary,
                                    const PlaceRect& window);

using RandomSource = std::function<int()>;

// The area a canvas of its own size goes on: drawn at random (random() modulo
// their number) among the areas it fits in whole, without a draw when only
// one fits; when it fits none, the main one, to be fitted to.
size_t PickArea(const std::vector<PlaceRect>& areas, size_t primary, int width, int height,
                const RandomSource& random);

// A random place on an area: the canvas is fitted to it, then its left is
// drawn first and its top second, each modulo the room left (none drawn, and
// the area's edge taken, where there is no room).
CanvasFit PlaceOnArea(int width, int height, const PlaceRect& area, const RandomSource& random);
