/*
 * Paints tool bar icons into a pixel buffer at whatever size is asked for. drawIcon makes an
 * IconCanvas, draw picks the shapes for the icon, and each shape hands cover a test that is run on
 * the middle of every pixel. Shapes are given in units of a 16 x 16 grid, so the same numbers
 * serve every size. Later shapes paint over earlier ones, which makes the order of calls within an
 * icon part of the drawing.
 */
#include "ToolIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

namespace {

constexpr double kUnits = 16.0;
constexpr double kPi = 3.14159265358979323846;

// Colours, 0xRRGGBB.
constexpr uint32_t kInk = 0x303030;
constexpr uint32_t kPaper = 0xFFFFFF;
constexpr uint32_t kWallGrey = 0x8C8C8C;
constexpr uint32_t kMortar = 0x505050;
constexpr uint32_t kFolder = 0xE8B830;
constexpr uint32_t kFolderDark = 0xB07C10;
constexpr uint32_t kDisk = 0x2F5FB0;
constexpr uint32_t kGo = 0x20A040;
constexpr uint32_t kArrow = 0x2060C0;
constexpr uint32_t kSand = 0xE0B040;
constexpr uint32_t kCyan = 0x20B8D8;
constexpr uint32_t kNight = 0x1E3C8C;
constexpr uint32_t kPink = 0xF08CA0;
constexpr uint32_t kWater = 0x3080E0;
constexpr uint32_t kGlass = 0xC8E4F8;

struct Point {
  double x;
  double y;
};

// Paints shapes given in units onto the picture: a pixel is covered when its
// middle lies inside the shape. `mirror` draws everything mirrored left to right.
class IconCanvas {
public:
  // Pixels start as 0, fully transparent, and stay so where no shape falls. The size must be at
  // least 1, which drawIcon sees to.
  IconCanvas(int size, bool mirror)
      : size_(size), mirror_(mirror), picture_{size, std::vector<uint32_t>(size * size, 0)} {}

  // Moves the picture out, so it has to be the last call on a canvas.
  IconPicture take() { return std::move(picture_); }

  void cover(const std::function<bool(Point)>& inside, uint32_t colour) {
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        // At size 32, pixel 7 has its middle at 7.5 * 16 / 32 = 3.75 units; at size 16, pixel 3
        // has it at 3.5.
        Point p{(x + 0.5) * kUnits / size_, (y + 0.5) * kUnits / size_};
        // The sample point is mirrored, not the shape: the leftmost pixel at size 16 asks about
        // 15.5 instead of 0.5.
        if (mirror_) p.x = kUnits - p.x;
        if (inside(p)) picture_.pixels[static_cast<size_t>(y) * size_ + x] = 0xFF000000u | colour;
      }
  }

  // Left and top edges belong to the rectangle, right and bottom do not, so neighbours that share
  // an edge neither overlap nor leave a gap. Left must be less than right and top less than
  // bottom, or nothing is painted.
  void rect(double left, double top, double right, double bottom, uint32_t colour) {
    cover([=](Point p) { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }, colour);
  }
  // The width is taken inwards: the Rectangle icon, 2 to 14 by 3 to 13 with width 2, leaves a hole
  // from 4 to 12 by 5 to 11.
  void frame(double left, double top, double right, double bottom, double width, uint32_t colour) {
    cover(
        [=](Point p) {
          const bool outer = p.x >= left && p.x < right && p.y >= top && p.y < bottom;
          const bool inner =
              p.x >= left + width && p.x < right - width && p.y >= top + width && p.y < bottom - width;
          return outer && !inner;
        },
        colour);
  }
  // A stroke of the width along the segment, with square ends.
  void line(Point a, Point b, double width, uint32_t colour) {
    cover(
        [=](Point p) {
          // The two ends must differ, because the length is a divisor below.
          const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
          // The dot product gives the distance along the segment from `a`, the cross product the
          // distance to either side. On {3, 13} to {13, 3}, the point {8, 8} is about 7.07 along
          // and 0 across.
          const double along = ((p.x - a.x) * dx + (p.y - a.y) * dy) / length;
          const double across = std::abs((p.x - a.x) * dy - (p.y - a.y) * dx) / length;
          // Both ends reach half a width past their points, which makes them square.
          return across <= width / 2 && along >= -width / 2 && along <= length + width / 2;
        },
        colour);
  }
  void polygon(std::initializer_list<Point> corners, uint32_t colour) {
    const std::vector<Point> c(corners);
    cover(
        [c](Point p) {
          bool inside = false;  // even-odd: count the edges a ray to the right crosses
          // `j` trails `i` and starts at the last corner, which closes the outline. The first test
          // passes only edges with ends on different sides of the point's height, so the division
          // is never by zero. For the Run triangle and the point {5.5, 8.5}, the left edge is
          // crossed at x = 4, behind the point, and the lower one at 12.25: one crossing, so
          // inside.
          for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
            if ((c[i].y > p.y) != (c[j].y > p.y) &&
                p.x < (c[j].x - c[i].x) * (p.y - c[i].y) / (c[j].y - c[i].y) + c[i].x)
              inside = !inside;
          return inside;
        },
        colour);
  }
  void disc(Point centre, double radius, uint32_t colour) {
    cover([=](Point p) { return std::hypot(p.x - centre.x, p.y - centre.y) <= radius; }, colour);
  }
  // A ring of the width around the radius, from angle `from` to `to` in
  // degrees (0 to the right, counting clockwise on the screen).
  void arc(Point centre, double radius, double width, double from, double to, uint32_t colour) {
    cover(
        [=](Point p) {
          const double distance = std::hypot(p.x - centre.x, p.y - centre.y);
          double angle = std::atan2(p.y - centre.y, p.x - centre.x) * 180 / kPi;
          // atan2 gives -180 to 180, so an arc that runs past 180 needs the turn added: with
          // `from` 90, an angle of -170 counts as 190.
          if (angle < from) angle += 360;
          // Half the width lies on each side of the radius: radius 4.5 and width 2 cover distances
          // 3.5 to 5.5.
          return std::abs(distance - radius) <= width / 2 && angle >= from && angle <= to;
        },
        colour);
  }

private:
  int size_;
  bool mirror_;
  IconPicture picture_;
};

void magnifier(IconCanvas& c) {
  // The glass reaches 4.2 and the ring starts at 3.7, so they overlap and no gap shows between
  // them.
  c.disc({6.5, 6.5}, 4.2, kGlass);
  c.arc({6.5, 6.5}, 4.5, 1.6, -180, 180, kInk);
  c.line({10, 10}, {14, 14}, 2.6, kInk);
}

void undoArrow(IconCanvas& c) {
  // Runs from the left over the top to the lower right, leaving the lower left open. The head's
  // base lies at the height of the arc's left end, and its tip points down.
  c.arc({8.5, 9}, 4.5, 2, -180, 60, kArrow);
  c.polygon({{0.8, 9}, {8.2, 9}, {4.5, 13.5}}, kArrow);
}

void draw(IconCanvas& c, IconId icon) {
  switch (icon) {
    case IconId::New:
      c.polygon({{3, 1}, {10, 1}, {13, 4}, {13, 15}, {3, 15}}, kInk);
      // Paper laid one unit inside the ink shape leaves an ink outline.
      c.polygon({{4, 2}, {9.5, 2}, {12, 4.5}, {12, 14}, {4, 14}}, kPaper);
      c.polygon({{9, 1.5}, {9, 5}, {12.5, 5}}, kInk);
      break;
    case IconId::Open:
      c.polygon({{1, 3}, {6, 3}, {7, 4.5}, {13, 4.5}, {13, 13}, {1, 13}}, kFolderDark);
      c.polygon({{3.5, 7}, {15, 7}, {13, 13}, {1, 13}}, kFolder);
      break;
    case IconId::Save:
      c.rect(2, 2, 14, 14, kDisk);
      c.rect(4, 2, 12, 7, kPaper);
      c.rect(9, 3, 11, 6, kInk);
      c.rect(4, 9, 12, 14, 0xD8D8D8);
      break;
    case IconId::Undo: undoArrow(c); break;
    case IconId::Redo: undoArrow(c); break;  // drawn mirrored
    case IconId::Run: c.polygon({{4, 2}, {13, 8}, {4, 14}}, kGo); break;
    case IconId::Pause:
      c.rect(4, 2, 7, 14, kInk);
      c.rect(9, 2, 12, 14, kInk);
      break;
    case IconId::Step:
      c.polygon({{3, 3}, {10, 8}, {3, 13}}, kGo);
      c.rect(11, 3, 13, 13, kInk);
      break;
    case IconId::Rewind:
      c.rect(2, 3, 4, 13, kInk);
      // This tip touches the bar at 4, and the next triangle's tip touches this one's base at 9.
      c.polygon({{9, 3}, {9, 13}, {4, 8}}, kArrow);
      c.polygon({{14, 3}, {14, 13}, {9, 8}}, kArrow);
      break;
    case IconId::Wall:
      c.rect(1, 3, 15, 13, kWallGrey);
      c.rect(1, 6, 15, 7, kMortar);
      c.rect(1, 9, 15, 10, kMortar);
      // The upright joints of the middle course are shifted against those above and below, as in
      // laid bricks.
      c.rect(6, 3, 7, 6, kMortar);
      c.rect(11, 3, 12, 6, kMortar);
      c.rect(3, 7, 4, 9, kMortar);
      c.rect(9, 7, 10, 9, kMortar);
      c.rect(6, 10, 7, 13, kMortar);
      c.rect(11, 10, 12, 13, kMortar);
      break;
    case IconId::Eraser:
      c.polygon({{1.5, 10}, {8, 3.5}, {14.5, 10}, {9, 15.5}, {7, 15.5}}, kInk);
      c.polygon({{3, 10}, {8, 5}, {13, 10}, {9, 14}, {7, 14}}, kPink);
      c.polygon({{3, 10}, {5.5, 7.5}, {10.5, 12.5}, {9, 14}, {7, 14}}, kPaper);
      break;
    case IconId::Grains:
      // Each point is the middle of a 2 x 2 square: {3, 13} covers 2 to 4 by 12 to 14. Points two
      // units apart therefore touch. At least one entry has to be spelled Point, or the list's
      // type cannot be deduced.
      for (Point p : {Point{3, 13},
                      {5, 13},
                      {7, 13},
                      {9, 13},
                      {11, 13},
                      {13, 13},
                      {4, 11},
                      {6, 11},
                      {8, 11},
                      {10, 11},
                      {12, 11},
                      {5, 9},
                      {7, 9},
                      {9, 9},
                      {11, 9},
                      {8, 7}})
        c.rect(p.x - 1, p.y - 1, p.x + 1, p.y + 1, kSand);
      c.rect(6, 1, 8, 3, kCyan);
      c.rect(10, 3, 12, 5, kCyan);
      c.rect(3, 4, 5, 6, kCyan);
      break;
    case IconId::Background:
      c.rect(1, 1, 15, 15, kNight);
      c.rect(5, 5, 11, 11, kWallGrey);
      break;
    case IconId::Line: c.line({3, 13}, {13, 3}, 2.2, kInk); break;
    case IconId::Rectangle: c.frame(2, 3, 14, 13, 2, kInk); break;
    case IconId::Fill:
      c.polygon({{2, 8}, {8, 2}, {14, 8}, {8, 14}}, kInk);
      // The upper and lower halves meet at y = 8 and together leave a rim of the ink shape
      // beneath.
      c.polygon({{3.5, 8}, {8, 3.5}, {12.5, 8}}, kPaper);
      c.polygon({{3.5, 8}, {12.5, 8}, {8, 12.5}}, kWater);
      c.disc({14, 12.5}, 1.6, kWater);
      break;
    case IconId::Select:
      // Dashes 3 long with gaps of 2: the top and right ones start at 1, 6 and 11, the bottom and
      // left ones a unit later.
      for (double at : {1.0, 6.0, 11.0}) {
        c.rect(at, 2, at + 3, 3, kInk);
        c.rect(at + 1, 13, at + 4, 14, kInk);
        c.rect(1, at + 1, 2, at + 4, kInk);
        c.rect(14, at, 15, at + 3, kInk);
      }
      break;
    case IconId::Pick:
      c.line({2.5, 13.5}, {9, 7}, 1.6, kInk);
      c.line({7.5, 5.5}, {10.5, 8.5}, 2, kInk);
      c.disc({11.5, 4.5}, 3, kInk);
      // The smaller disc leaves an ink rim 1.2 units wide.
      c.disc({11.5, 4.5}, 1.8, kPink);
      break;
    case IconId::ZoomIn:
      magnifier(c);
      // Both bars are centred on the lens, at {6.5, 6.5}; ZoomOut draws just this first one.
      c.rect(4, 6, 9, 7, kInk);
      c.rect(6, 4, 7, 9, kInk);
      break;
    case IconId::ZoomOut:
      magnifier(c);
      c.rect(4, 6, 9, 7, kInk);
      break;
    case IconId::ZoomFit:
      for (Point corner : {Point{1, 1}, {15, 1}, {1, 15}, {15, 15}}) {
        // The signs point from each corner towards the middle. For {15, 1} they are -1 and 1, so
        // the first bar runs from 15 back to 10; min and max put its edges in the order rect
        // needs.
        const double dx = corner.x < 8 ? 1 : -1, dy = corner.y < 8 ? 1 : -1;
        c.rect(std::min(corner.x, corner.x + 5 * dx), std::min(corner.y, corner.y + 2 * dy),
               std::max(corner.x, corner.x + 5 * dx), std::max(corner.y, corner.y + 2 * dy), kInk);
        c.rect(std::min(corner.x, corner.x + 2 * dx), std::min(corner.y, corner.y + 5 * dy),
               std::max(corner.x, corner.x + 2 * dx), std::max(corner.y, corner.y + 5 * dy), kInk);
      }
      c.rect(5, 5, 11, 11, kWallGrey);
      break;
    // Paints nothing, so the picture stays transparent. There is no default, so a new icon without
    // a case also comes out blank.
    case IconId::Count: break;
  }
}

}  // namespace

IconPicture drawIcon(IconId icon, int size) {
  // A size of 0 or less gives a single pixel. Redo is Undo's arrow turned round by the mirror
  // flag, so a change to undoArrow alters both.
  IconCanvas canvas(std::max(size, 1), icon == IconId::Redo);
  draw(canvas, icon);
  return canvas.take();
}
