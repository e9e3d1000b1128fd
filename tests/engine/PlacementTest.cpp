// The placement rule the saver and the Linux display share: fit or centre on
// an area, then a random place on it.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>

#include "TolpPlacement.h"

// Lets a failed comparison print a rectangle as position and size, such as "0,295 800x10", and
// makes the "<< c.area" messages below compile.
std::ostream& operator<<(std::ostream& out, const TolpRect& r) {
  return out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

namespace {

TEST(Placement, FitOrCentreOnAnAreaAwayFromTheOrigin) {
  struct Case {
    int64_t width, height;
    TolpRect area;
    TolpRect bounds;
    bool shrunk;
  };
  // Centring halves the room left and adds the area's corner: 1920 + (1280 - 240) / 2 = 2440, and
  // an odd remainder rounds down, (1024 - 241) / 2 = 391. A side longer than the area is cut to it
  // and starts at its edge, while the other side is still centred.
  const Case cases[] = {
      {240, 260, {1920, 0, 1280, 1024}, {1920 + 520, 382, 240, 260}, false},
      {241, 260, {0, 56, 1024, 768}, {391, 56 + 254, 241, 260}, false},
      {2000, 260, {1280, 0, 1920, 1080}, {1280, 410, 1920, 260}, true},
      {240, 2000, {0, 1024, 1280, 1024}, {520, 1024, 240, 1024}, true},
      {1280, 1024, {0, 1024, 1280, 1024}, {0, 1024, 1280, 1024}, false},  // exactly the area
      {int64_t{1} << 33, 10, {0, 0, 800, 600}, {0, 295, 800, 10}, true},  // beyond 32 bits
  };
  for (const Case& c : cases) {
    const TolpFit fit = tolpFitOnArea(c.width, c.height, c.area);
    EXPECT_EQ(fit.bounds, c.bounds) << c.area;
    EXPECT_EQ(fit.shrunk, c.shrunk) << c.area;
  }
}

TEST(Placement, ARandomPlaceDrawsXThenYModuloTheRoomLeft) {
  struct Case {
    const char* what;
    int64_t width, height;
    TolpRect area;
    std::deque<int> numbers;
    TolpRect bounds;
    int draws;
  };
  const Case cases[] = {
      {"room both ways",
       240,
       260,
       {100, 50, 1024, 768},
       {1000, 600},
       {100 + 1000 % 784, 50 + 600 % 508, 240, 260},
       2},
      {"no room across: only y drawn", 1024, 260, {0, 0, 1024, 768}, {1001}, {0, 1001 % 508, 1024, 260}, 1},
      {"larger: fitted, nothing drawn", 2000, 900, {10, 20, 1024, 768}, {}, {10, 20, 1024, 768}, 0},
  };
  for (const Case& c : cases) {
    // The case is const and the source below pops from its queue, so each run works on a copy.
    std::deque<int> numbers = c.numbers;
    int draws = 0;
    // In the first case the room is 1024 - 240 = 784 by 768 - 260 = 508, so 1000 and 600 give
    // offsets 216 and 92.
    const TolpFit fit = tolpPlaceAtRandom(c.width, c.height, c.area, [&] {
      ++draws;
      // Calling front() on an empty deque is undefined, so a surplus draw gets 0 here and shows up
      // in the count instead.
      if (numbers.empty()) return 0;
      const int next = numbers.front();
      numbers.pop_front();
      return next;
    });
    EXPECT_EQ(fit.bounds, c.bounds) << c.what;
    EXPECT_EQ(draws, c.draws) << c.what;
  }
}

}  // namespace
