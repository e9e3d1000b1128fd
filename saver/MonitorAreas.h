// Which monitor the saver window puts its canvas on, as plain arithmetic over
// rectangles, so that every monitor layout can be checked without a window.
// Where on it the canvas goes is the placement rule of TolpPlacement.h.
//
// The saver window covers every monitor; the canvas always lies wholly on
// one of them. An area is the part of one monitor that the window covers, in
// the window's coordinates; with one monitor it is the whole window.
#pragma once

#include <cstddef>
#include <vector>

#include "TolpPlacement.h"

// The monitors as areas of a window at `window` (screen coordinates): each
// monitor's part inside the window, moved to the window's origin; monitors
// outside it are left out. `primary` is the main monitor's index in
// `monitors`; on return, the main area's index (or the first area's when the
// main monitor lies outside). No monitor inside: the whole window.
std::vector<TolpRect> MonitorAreas(const std::vector<TolpRect>& monitors, size_t& primary,
                                   const TolpRect& window);

// The area a canvas of its own size goes on: drawn at random (random() modulo
// their number) among the areas it fits in whole, without a draw when only
// one fits; when it fits none, the main one, to be fitted to.
size_t PickArea(const std::vector<TolpRect>& areas, size_t primary, int width, int height,
                const TolpRandom& random);
