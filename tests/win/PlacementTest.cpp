// Where the saver puts its canvas on every kind of monitor layout: the
// monitors as areas of the window, the pick of one, the place on it.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <vector>

#include "MonitorAreas.h"
#include "TolpCellScale.h"

// Kept in the global namespace beside TolpRect, not in the unnamed one below, so that GoogleTest
// finds it by argument-dependent lookup and prints a rectangle as "1280,0 1920x1080" instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const TolpRect& r) {
  return out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

namespace {

// Hands out the given numbers in order and counts the draws.
struct ScriptedRandom {
  std::deque<int> numbers;
  int draws = 0;
  // The returned function keeps a pointer to this object, which must outlive it. Functions from
  // several calls share one queue and one count, so the pick of a monitor and the place on it read
  // one script in turn.
  TolpRandom source() {
    return [this] {
      ++draws;
      // A script that has run out gives 0, but the draw is already counted, so a draw too many
      // still fails the check of the count.
      if (numbers.empty()) return 0;
      const int next = numbers.front();
      numbers.pop_front();
      return next;
    };
  }
};

struct Layout {
  const char* what;
  std::vector<TolpRect> monitors;  // screen coordinates
  size_t primary;
  TolpRect window;              // screen coordinates
  std::vector<TolpRect> areas;  // window coordinates
  size_t primaryArea;
};

// An area is the monitor moved by the window's origin: with the window at -1280,0 the monitor at
// -1280,56 becomes 0,56 and the main one at 0,0 becomes 1280,0. It is also cut to the window, so a
// 400x300 window on a 1024x768 monitor gives 400x300. A window that meets no monitor still gives
// one area, the whole window.
const Layout kLayouts[] = {
    {"one monitor", {{0, 0, 1024, 768}}, 0, {0, 0, 1024, 768}, {{0, 0, 1024, 768}}, 0},
    {"side by side",
     {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
     0,
     {0, 0, 3200, 1080},
     {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}},
     0},
    {"stacked, the main one below",
     {{0, -1024, 1280, 1024}, {0, 0, 1280, 1024}},
     1,
     {0, -1024, 1280, 2048},
     {{0, 0, 1280, 1024}, {0, 1024, 1280, 1024}},
     1},
    {"a smaller one left of the main one",
     {{0, 0, 1920, 1080}, {-1280, 56, 1280, 1024}},
     0,
     {-1280, 0, 3200, 1080},
     {{1280, 0, 1920, 1080}, {0, 56, 1280, 1024}},
     0},
    {"one above and left, negative both ways",
     {{-500, -900, 1600, 900}, {0, 0, 1920, 1080}},
     1,
     {-500, -900, 2420, 1980},
     {{0, 0, 1600, 900}, {500, 900, 1920, 1080}},
     1},
    {"a window smaller than its monitor", {{0, 0, 1024, 768}}, 0, {0, 0, 400, 300}, {{0, 0, 400, 300}}, 0},
    {"a window off every monitor", {{0, 0, 1024, 768}}, 0, {2000, 0, 300, 200}, {{0, 0, 300, 200}}, 0},
};

TEST(CanvasPlacement, TheMonitorsBecomeTheAreasOfTheWindowTheyShowIn) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.what);
    // A copy, because the layout is const and the same variable is read after the call as the
    // index among the areas.
    size_t primary = layout.primary;
    EXPECT_EQ(MonitorAreas(layout.monitors, primary, layout.window), layout.areas);
    EXPECT_EQ(primary, layout.primaryArea);
  }
}

// The canvas lies wholly on the area it was placed on.
bool inside(const TolpRect& canvas, const TolpRect& area) {
  // Shared edges count as inside, so a canvas exactly as large as its area passes.
  return canvas.x >= area.x && canvas.y >= area.y && canvas.x + canvas.width <= area.x + area.width &&
         canvas.y + canvas.height <= area.y + area.height;
}

TEST(CanvasPlacement, AMonitorAtRandomAmongThoseTheCanvasFitsThenAPlaceOnIt) {
  struct Case {
    const char* what;
    const Layout& layout;
    int width, height;
    std::deque<int> numbers;
    size_t area;
    TolpRect canvas;
    bool shrunk;
    int draws;
  };
  const Layout& one = kLayouts[0];
  const Layout& sideBySide = kLayouts[1];
  const Layout& stacked = kLayouts[2];
  const Layout& leftOfMain = kLayouts[3];
  const Layout& negative = kLayouts[4];
  // The expected numbers follow from remainders. With two monitors that fit, a first draw of 4
  // picks 4 % 2 = 0. The place is then the draw modulo the free space: 1024 - 240 = 784, so 1000
  // gives left 216, and 768 - 260 = 508, so 600 gives top 92. A direction without free space takes
  // no draw: the 800x1200 canvas is cut to 1080 high and draws only its left, 500 + 5 = 505.
  const Case cases[] = {
      // One monitor: no draw for the pick, left then top as ever.
      {"one monitor", one, 240, 260, {1000, 600}, 0, {1000 % 784, 600 % 508, 240, 260}, false, 2},
      {"one monitor, no room", one, 1024, 800, {}, 0, {0, 0, 1024, 768}, true, 0},
      {"side by side, the second drawn",
       sideBySide,
       240,
       260,
       {1, 100, 50},
       1,
       {2020, 50, 240, 260},
       false,
       3},
      {"side by side, the first drawn",
       sideBySide,
       240,
       260,
       {4, 2000, 900},
       0,
       {2000 % 1680, 900 % 820, 240, 260},
       false,
       3},
      {"fits only the larger one", sideBySide, 1600, 1050, {7, 9}, 0, {7, 9, 1600, 1050}, false, 2},
      {"stacked, the upper one drawn", stacked, 640, 480, {0, 10, 20}, 0, {10, 20, 640, 480}, false, 3},
      {"fits no monitor: the main one, fitted",
       leftOfMain,
       2000,
       1200,
       {},
       0,
       {1280, 0, 1920, 1080},
       true,
       0},
      {"wider than the left one only", leftOfMain, 1500, 500, {3, 4}, 0, {1283, 4, 1500, 500}, false, 2},
      {"taller than any: the main one", negative, 800, 1200, {5}, 1, {505, 900, 800, 1080}, true, 1},
      {"negative coordinates, the upper left drawn",
       negative,
       100,
       100,
       {2, 30, 40},
       0,
       {30, 40, 100, 100},
       false,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    size_t primary = c.layout.primary;
    const std::vector<TolpRect> areas = MonitorAreas(c.layout.monitors, primary, c.layout.window);
    ScriptedRandom random{c.numbers};
    const size_t area = PickArea(areas, primary, c.width, c.height, random.source());
    EXPECT_EQ(area, c.area);
    const TolpFit fit = tolpPlaceAtRandom(c.width, c.height, areas[area], random.source());
    EXPECT_EQ(fit.bounds, c.canvas);
    EXPECT_EQ(fit.shrunk, c.shrunk);
    // Counts the pick and the place together: three when two monitors fit and both directions have
    // room, none when the canvas fills the only choice.
    EXPECT_EQ(random.draws, c.draws);
    EXPECT_TRUE(inside(fit.bounds, areas[area]));
  }
}

TEST(CanvasPlacement, ACellIsAWholeNumberOfPixelsASideForTheScreensDotsPerInch) {
  // Pairs of dots per inch and expected scale. The scale steps up three quarters of the way to the
  // next multiple of 96: 168 / 96 = 1.75 gives 2 while 167 still gives 1, and 264 / 96 = 2.75
  // gives 3. Low values, even 0, stay at 1.
  const int cases[][2] = {{0, 1},   {72, 1},  {96, 1},  {120, 1}, {144, 1}, {167, 1},
                          {168, 2}, {192, 2}, {263, 2}, {264, 3}, {288, 3}, {384, 4}};
  for (const auto& c : cases) EXPECT_EQ(tolpCellScaleForDpi(c[0]), c[1]) << c[0] << " dpi";
}

}  // namespace
