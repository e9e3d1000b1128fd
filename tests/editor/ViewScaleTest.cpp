/*
 * Checks the arithmetic that turns a zoom change into a new scroll position, and wheel movement
 * into whole notches. Hand-worked cases pin exact scrolls, the ends of the range included, and a
 * sweep over zooms, scrolls and pointers checks the property behind them. The wheel test carries
 * one remainder from call to call, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include "ViewScale.h"

namespace {

// The origin is where the scene starts in the view: negative once scrolled, positive when a small
// scene is centred.
struct KeepCase {
  const char* name;
  int pointer, origin, oldZoom, newZoom, cells, view;
  int scroll;
};

class ZoomAtThePointer : public testing::TestWithParam<KeepCase> {};

TEST_P(ZoomAtThePointer, ScrollsToKeepTheCell) {
  const KeepCase& c = GetParam();
  EXPECT_EQ(scrollToKeepPoint(c.pointer, c.origin, c.oldZoom, c.newZoom, c.cells, c.view), c.scroll);
}

// In the first case the pointer is 50 + 100 = 150 pixels into the scene, which zoom 2 moves to
// 300, so the scroll is 300 - 50 = 250. The fourth would come to 399 * 2 - 449 = 349, but the
// range ends at 100 * 8 - 500 = 300.
INSTANTIATE_TEST_SUITE_P(Cases, ZoomAtThePointer,
                         testing::Values(KeepCase{"InFromAScrolledView", 50, -100, 1, 2, 400, 200, 250},
                                         KeepCase{"InFromACentredScene", 250, 150, 2, 8, 100, 500, 150},
                                         KeepCase{"OutStopsAtTheStart", 10, 0, 2, 1, 400, 200, 0},
                                         KeepCase{"InStopsAtTheEnd", 449, 50, 4, 8, 100, 500, 300},
                                         KeepCase{"OutUntilTheSceneFits", 100, -300, 3, 1, 400, 500, 0},
                                         KeepCase{"APointerBeforeTheScene", 5, 50, 1, 4, 100, 200, 0}),
                         [](const testing::TestParamInfo<KeepCase>& info) { return info.param.name; });

// Wherever the pointer is and however the view was scrolled, every zoom step
// that the scroll range allows keeps the pointer over the same cell, at the
// same place in it as far as whole pixels let it.
TEST(ZoomAtThePointer, TheCellUnderThePointerStays) {
  constexpr int kCells = 300, kView = 250;
  for (int from = kMinZoom; from <= kMaxZoom; ++from)
    for (int to = kMinZoom; to <= kMaxZoom; ++to)
      for (int scroll = 0; scroll <= kCells * from - kView; scroll += 37)
        for (int pointer = 0; pointer < kView; pointer += 11) {
          const int cell = (pointer + scroll) / from;
          const int newScroll = scrollToKeepPoint(pointer, -scroll, from, to, kCells, kView);
          const int range = kCells * to - kView;
          if (range <= 0) {
            ASSERT_EQ(newScroll, 0);
          } else if (newScroll > 0 && newScroll < range) {
            // Only strictly inside the range is the cell compared: a result of 0 or of the full
            // range may have been held there, with the pointer then over another cell.
            ASSERT_EQ((pointer + newScroll) / to, cell)
                << "zoom " << from << " to " << to << ", scroll " << scroll << ", pointer " << pointer;
          }
        }
}

TEST(WheelNotches, WholeNotchesAreTakenAndPartsAddUp) {
  int leftOver = 0;
  EXPECT_EQ(takeWheelNotches(leftOver, 120), 1);
  EXPECT_EQ(takeWheelNotches(leftOver, -240), -2);
  EXPECT_EQ(leftOver, 0);
  EXPECT_EQ(takeWheelNotches(leftOver, 40), 0);
  EXPECT_EQ(takeWheelNotches(leftOver, 40), 0);
  EXPECT_EQ(takeWheelNotches(leftOver, 50), 1);
  EXPECT_EQ(leftOver, 10);
  // 10 - 60 = -50 is short of a notch backwards, so the remainder may be negative.
  EXPECT_EQ(takeWheelNotches(leftOver, -60), 0);
  EXPECT_EQ(leftOver, -50);
}

}  // namespace
