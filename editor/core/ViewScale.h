// Integer zoom of the scene view: every cell a square of zoom x zoom pixels.
#pragma once

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 16;

// The largest zoom at which a scene of sceneWidth x sceneHeight cells fits
// an area of areaWidth x areaHeight pixels; kMinZoom when none does.
int fitZoom(int sceneWidth, int sceneHeight, int areaWidth, int areaHeight);

// A layout size in pixels at 96 dots per inch, for a display of `dpi`.
int scaledForDpi(int pixels, int dpi);

// The scroll position along one side of the view that keeps the cell under
// the pointer (and the pointer's place within it) under the pointer when the
// zoom changes. `pointer` is the pointer's place in the view, `origin` where
// the scene's first cell is drawn in it (below 0 when scrolled), `cells` the
// scene's cells along that side. The position is kept to the scroll range:
// 0 to cells x newZoom - viewSize, and 0 when the scene fits the view (which
// centres it then).
int scrollToKeepPoint(int pointer, int origin, int oldZoom, int newZoom, int cells, int viewSize);

// One notch of a mouse wheel turns by 120; finer wheels report parts of one.
constexpr int kWheelNotch = 120;
// Adds a wheel's turn to what was left over, and takes out the whole notches
// (negative toward the person).
int takeWheelNotches(int& leftOver, int delta);
