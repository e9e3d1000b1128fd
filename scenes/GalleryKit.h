// Small building blocks for the gallery scenes, each made of the engine's own
// operations: an empty scene, colours, filled areas and poured grains.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "StandaloneScene.h"

// An empty grid of the given size with a wall border, the hole cycle off and
// the default pen, eraser and drawing settings.
std::unique_ptr<StandaloneScene> walledScene(int32_t width, int32_t height, int32_t speed);

TColor rgb(uint8_t red, uint8_t green, uint8_t blue);
// The colour of foreground `type` under every background.
void setForegroundColour(TolpAdmin& admin, int32_t type, TColor colour);
// The colour an empty cell with background `index` shows.
void setBackgroundColour(TolpAdmin& admin, int32_t index, TColor colour);
// Backgrounds `first` .. `last` blend from one colour to another.
void setBackgroundRamp(TolpAdmin& admin, int32_t first, int32_t last, TColor from, TColor to);
// Rows y1 .. y2 split into bands of the backgrounds first .. last, top to bottom.
void paintBackgroundBands(TolpAdmin& admin, int32_t y1, int32_t y2, int32_t first, int32_t last);

// Foreground `value` in the rectangle x1 .. x2, y1 .. y2 (both ends included).
void fillArea(TolpAdmin& admin, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t value);
// Foreground `value` in every column x1 .. x2 from row top(x) down to row bottom(x).
template <typename Top, typename Bottom>
void fillColumns(TolpAdmin& admin, int32_t x1, int32_t x2, Top top, Bottom bottom, uint8_t value) {
  for (int32_t x = x1; x <= x2; ++x) fillArea(admin, x, top(x), x, bottom(x), value);
}

// A height profile through points of rising x: the row at column x, the
// points joined by straight lines, flat beyond the ends.
struct ProfilePoint {
  int32_t x, y;
};
class Profile {
public:
  explicit Profile(std::vector<ProfilePoint> points) : points_(std::move(points)) {}
  int32_t operator()(int32_t x) const;

private:
  std::vector<ProfilePoint> points_;
};

// Grains into the empty cells of the rectangle whose (x + y) is a multiple of
// `spacing`, their types taken in turn from `types`; returns how many.
int32_t pourGrains(TolpAdmin& admin, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   const std::vector<uint8_t>& types, int32_t spacing);

// Loads rule template `index` upside down into `type`'s move table: what
// falls in the template rises, what rises falls.
void loadUpsideDownTemplate(TolpAdmin& admin, int32_t type, int32_t index);
