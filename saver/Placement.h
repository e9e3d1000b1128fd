// Where the saver window puts its canvas, as plain arithmetic over
// rectangles, so that every layout can be checked without a window.
#pragma once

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
