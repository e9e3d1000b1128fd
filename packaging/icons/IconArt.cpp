#include "IconArt.h"

#include <algorithm>
#include <cmath>

#include "GalleryKit.h"

namespace {

constexpr uint8_t kDirect = 0x00;
constexpr uint8_t kKeepForeground = 0x0F;

// Foregrounds.
constexpr uint8_t kOutline = 1;  // a wall: the glass, the page's edge
constexpr uint8_t kFrame = 5;
constexpr uint8_t kPencil = 6;
constexpr uint8_t kPencilWood = 7;
constexpr uint8_t kGraphite = 8;
constexpr uint8_t kFold = 9;
const std::vector<uint8_t> kSand{12, 13, 14, 15};

// Backgrounds: 0 lies outside the drawing and is transparent.
constexpr uint8_t kGlass = 1;
constexpr uint8_t kPaper = 2;
constexpr uint8_t kOpaque = 3;
constexpr uint32_t kGlassAlpha = 0xD0;

// The engine wraps grains from the second-to-last row to the third and back:
// the drawing keeps two rows clear above and below, so that none takes that
// road.
constexpr int32_t kMargin = 2;

// Rule template 0: grains fall and spread.
constexpr int32_t kFalls = 0;

uint8_t cellValue(uint8_t background, uint8_t foreground) {
  return static_cast<uint8_t>(background << 4 | foreground);
}

std::unique_ptr<StandaloneScene> emptyScene(int32_t cells) {
  auto scene = std::make_unique<StandaloneScene>();
  TolpAdmin& a = scene->admin;
  scene->makeGrid(cells, cells + 2 * kMargin);
  a.openHole = 0;
  // Every icon starts the shared step generator afresh: the pictures do not
  // depend on what was drawn before them.
  TolpAdmin::randA = 257;
  TolpAdmin::randB = 1023;
  for (uint8_t type : kSand) a.loadTemplate(type, a.templates[kFalls]);
  setForegroundColour(a, kOutline, rgb(96, 120, 146));
  setForegroundColour(a, kFrame, rgb(126, 80, 42));
  setForegroundColour(a, kPencil, rgb(242, 190, 40));
  setForegroundColour(a, kPencilWood, rgb(236, 200, 150));
  setForegroundColour(a, kGraphite, rgb(50, 50, 56));
  setForegroundColour(a, kFold, rgb(200, 204, 212));
  setForegroundColour(a, 12, rgb(232, 180, 90));
  setForegroundColour(a, 13, rgb(248, 222, 150));
  setForegroundColour(a, 14, rgb(214, 150, 70));
  setForegroundColour(a, 15, rgb(190, 120, 56));
  setBackgroundColour(a, kGlass, rgb(214, 232, 246));
  setBackgroundColour(a, kPaper, rgb(252, 252, 250));
  return scene;
}

// The sand's colours mixed without stripes.
uint32_t mixed(int32_t x, int32_t y) {
  uint32_t h = static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  return h ^ (h >> 12);
}

// Sand into the empty cells of the rows y1 .. y2 whose background is
// `inside`, one in `spacing` of them.
void pourSand(TolpAdmin& a, int32_t y1, int32_t y2, uint8_t inside, int32_t spacing) {
  for (int32_t y = y1; y <= y2; ++y)
    for (int32_t x = 0; x < a.width; ++x) {
      const uint8_t cell = a.cells[y * a.width + x];
      if ((cell & 0x0F) == 0 && (cell >> 4) == inside && (x + 3 * y) % spacing == 0)
        a.addGrainAt(kSand[mixed(x, y) % 4], x, y);
    }
  a.shuffleGrains();
}

void run(TolpAdmin& a, int32_t steps) {
  for (int32_t i = 0; i < steps; ++i) a.step();
}

// An hourglass filling the square of `size` cells at (x0, y0): a frame above
// and below, a glass of two round bulbs, sand poured into both and run until
// it has settled and a stream runs through the neck.
void drawHourglass(TolpAdmin& a, int32_t x0, int32_t y0, int32_t size) {
  const int32_t frame = std::max(1, size / 10);
  const int32_t inset = size / 8;
  fillArea(a, x0 + inset, y0, x0 + size - 1 - inset, y0 + frame - 1, kFrame);
  fillArea(a, x0 + inset, y0 + size - frame, x0 + size - 1 - inset, y0 + size - 1, kFrame);

  const int32_t top = y0 + frame, bottom = y0 + size - frame - 1;
  const double middle = (top + bottom + 1) / 2.0, half = (bottom - top + 1) / 2.0;
  const int32_t centre = x0 + size / 2;
  const int32_t widest = size / 2 - inset - 1, neck = std::max(1, size / 16);
  // Half the glass's inner width at row y: round bulbs meeting at the neck.
  const auto halfWidth = [&](int32_t y) {
    if (y < top || y > bottom) return 0;
    const double u = std::min(1.0, std::abs(y + 0.5 - middle) / half);
    return neck + static_cast<int32_t>(std::lround((widest - neck) * std::sqrt(1 - (1 - u) * (1 - u))));
  };
  for (int32_t y = top; y <= bottom; ++y) {
    const int32_t w = halfWidth(y);
    a.paintRect(centre - w, y, centre + w - 1, y, cellValue(kGlass, 0), kKeepForeground);
    // The outline reaches under (or over) a wider neighbouring row, so that
    // no grain slips out between two rows.
    const int32_t reach = std::max({w, y > top ? halfWidth(y - 1) : w, y < bottom ? halfWidth(y + 1) : w});
    a.paintRect(centre - reach - 1, y, centre - w - 1, y, cellValue(kGlass, kOutline), kDirect);
    a.paintRect(centre + w, y, centre + reach, y, cellValue(kGlass, kOutline), kDirect);
  }
  const int32_t neckRow = static_cast<int32_t>(middle);
  pourSand(a, top + (neckRow - top) / 4, neckRow - 1, kGlass, 1);
  pourSand(a, bottom - (bottom - neckRow) * 2 / 5, bottom, kGlass, 1);
  run(a, size);
}

// A pencil from the lower left (its point) to the upper right, `width` cells thick.
void drawPencil(TolpAdmin& a, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width) {
  const auto at = [&](double t, int32_t& x, int32_t& y) {
    x = x1 + static_cast<int32_t>(std::lround((x2 - x1) * t));
    y = y1 + static_cast<int32_t>(std::lround((y2 - y1) * t));
  };
  int32_t wx, wy, gx, gy;
  at(0.3, wx, wy);
  at(0.12, gx, gy);
  a.paintLine(wx, wy, x2, y2, cellValue(kOpaque, kPencil), width, kDirect);
  a.paintLine(gx, gy, wx, wy, cellValue(kOpaque, kPencilWood), std::max(1, width - width / 3), kDirect);
  a.paintLine(x1, y1, gx, gy, cellValue(kOpaque, kGraphite), std::max(1, width / 2), kDirect);
}

// A sheet of paper with a folded corner and a small scene on it: a heap of
// sand with grains still falling onto it.
void drawSceneSheet(TolpAdmin& a, int32_t y0, int32_t size) {
  const int32_t left = size * 3 / 16, right = size - 1 - size * 3 / 16;
  const int32_t fold = std::max(3, size / 4);
  const int32_t last = y0 + size - 1;
  for (int32_t row = 0; row < size; ++row) {
    // The corner above the fold's diagonal is cut off.
    const int32_t y = y0 + row, rowRight = row < fold ? right - fold + row : right;
    a.paintRect(left, y, rowRight, y, cellValue(kPaper, 0), kDirect);
    a.paintRect(left, y, left, y, cellValue(kPaper, kOutline), kDirect);
    a.paintRect(rowRight, y, rowRight, y, cellValue(kPaper, kOutline), kDirect);
  }
  a.paintRect(left, y0, right - fold, y0, cellValue(kPaper, kOutline), kDirect);
  a.paintRect(left, last, right, last, cellValue(kPaper, kOutline), kDirect);
  // The folded-over corner.
  for (int32_t row = 1; row < fold; ++row)
    a.paintRect(right - fold + 1, y0 + row, right - fold + row - 1, y0 + row, cellValue(kOpaque, kFold), kDirect);
  a.paintRect(right - fold, y0 + 1, right - fold, y0 + fold, cellValue(kPaper, kOutline), kDirect);
  a.paintRect(right - fold, y0 + fold, right, y0 + fold, cellValue(kPaper, kOutline), kDirect);

  pourSand(a, y0 + fold + 2, y0 + size * 9 / 16, kPaper, 5);
  pourSand(a, y0 + size * 9 / 16 + 1, last - 1, kPaper, 1);
  run(a, size / 4);
}

IconImage picture(const TolpAdmin& a, int32_t scale) {
  IconImage image;
  image.size = a.width * scale;  // the rows between the margins
  image.pixels.resize(static_cast<size_t>(image.size) * image.size);
  for (int32_t y = 0; y < image.size; ++y)
    for (int32_t x = 0; x < image.size; ++x) {
      const uint8_t cell = a.cells[(kMargin + y / scale) * a.width + x / scale];
      const TColor colour = a.colours[cell];
      const uint32_t background = cell >> 4;
      const uint32_t alpha =
          (cell & 0x0F) != 0 ? 0xFF : background == 0 ? 0 : background == kGlass ? kGlassAlpha : 0xFF;
      const uint32_t rgbValue = alpha == 0 ? 0 : (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
      image.pixels[static_cast<size_t>(y) * image.size + x] = alpha << 24 | rgbValue;
    }
  return image;
}

}  // namespace

IconImage drawIcon(IconKind kind, int32_t size) {
  // Large icons keep grains the size of a few pixels.
  const int32_t scale = size > 64 ? size / 64 : 1;
  const int32_t cells = size / scale;
  auto scene = emptyScene(cells);
  TolpAdmin& a = scene->admin;
  switch (kind) {
    case IconKind::Saver: drawHourglass(a, 0, kMargin, cells); break;
    case IconKind::Editor: {
      const int32_t glass = cells - cells / 8;
      drawHourglass(a, 0, kMargin, glass);
      const int32_t pencil = std::max(2, cells / 7);
      drawPencil(a, cells * 9 / 16, kMargin + cells - 1 - pencil / 2, cells - 1 - pencil / 2,
                 kMargin + cells * 3 / 8, pencil);
      break;
    }
    case IconKind::Scene: drawSceneSheet(a, kMargin, cells); break;
  }
  return picture(a, scale);
}
