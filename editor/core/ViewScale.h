// Integer zoom of the scene view: every cell a square of zoom x zoom pixels.
#pragma once

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 16;

// The largest zoom at which a scene of sceneWidth x sceneHeight cells fits
// an area of areaWidth x areaHeight pixels; kMinZoom when none does.
int fitZoom(int sceneWidth, int sceneHeight, int areaWidth, int areaHeight);

// One zoom step in or out (direction +1 or -1), kept within kMinZoom to kMaxZoom.
int stepZoom(int zoom, int direction);

// A layout size in pixels at 96 dots per inch, for a display of `dpi`.
int scaledForDpi(int pixels, int dpi);
