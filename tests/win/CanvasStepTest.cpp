// Paced stepping with a clock the test sets: the pacing test in unsigned
// milliseconds, the frames-per-second windows and their events, the hidden
// control and the pending shuffle.
#include <gtest/gtest.h>

#include <vector>

#include "CanvasTestSupport.h"

namespace {

class CanvasStepping : public CanvasOnForm {
protected:
  CanvasStepping() {
    FakeClock::now = 0;
    canvas->SetOnFPSChange([this](TObject* sender) {
      EXPECT_EQ(sender, canvas);
      events.push_back(canvas->getFPS());
    });
    paint();
  }

  // The engine's hole timer counts steps (until it first reaches openAt).
  int32_t stepsSoFar() const { return in.admin().holeTimer; }

  // One move1step at the given clock reading; true when it stepped.
  bool stepAt(uint32_t now) {
    FakeClock::now = now;
    const int32_t before = stepsSoFar();
    canvas->move1step();
    return stepsSoFar() != before;
  }

  FakeClock clock;
  std::vector<int> events;
};

// What a driver may sleep before the next call: exactly the time until the
// pacing test accepts a frame, in the same unsigned arithmetic.
TEST_F(CanvasStepping, TimeToNextStepIsWhatThePacingTestStillWaitsFor) {
  struct Case {
    uint32_t last, now, interval, dueIn;
  } cases[] = {
      {1000, 1000, 20, 20},         // just stepped
      {1000, 1005, 20, 15},         // early
      {1000, 1019, 20, 1},          // the last millisecond
      {1000, 1020, 20, 0},          // due
      {1000, 1500, 20, 0},          // overdue
      {1000, 1000, 0, 0},           // interval 0: always due
      {0xFFFFFFF0u, 0x10u, 40, 8},  // across the wrap: 32 ms passed
      {5000, 4000, 20, 0},          // a clock behind the last frame reads as far ahead
  };
  for (const Case& c : cases) {
    canvas->setSpeed(c.interval);
    in.lastStepTime() = c.last;
    in.lastFPSTime() = c.now;
    FakeClock::now = c.now;
    EXPECT_EQ(canvas->timeToNextStep(), c.dueIn) << c.last << " -> " << c.now << " / " << c.interval;
    // A call at the reported time is the first one accepted.
    if (c.dueIn > 0) {
      EXPECT_FALSE(stepAt(c.now + c.dueIn - 1));
      EXPECT_TRUE(stepAt(c.now + c.dueIn));
    }
  }
}

TEST_F(CanvasStepping, PacingComparesUnsignedDifferencesWithMoveInterval) {
  struct Case {
    uint32_t last, now, interval;
    bool accepted;
  } cases[] = {
      {1000, 1019, 20, false},               // early
      {1000, 1020, 20, true},                // exactly the interval
      {1000, 1000, 0, true},                 // interval 0: every call
      {0xFFFFFFF0u, 0x00000010u, 32, true},  // across the wrap: 32 ms passed
      {0xFFFFFFF0u, 0x00000010u, 33, false},
      {5000, 4000, 20, true},               // a clock behind the last frame reads as far ahead
      {0, 0xFFFFFFFFu, 0xFFFFFFFFu, true},  // the largest interval
      {1, 0xFFFFFFFFu, 0xFFFFFFFFu, false},
  };
  for (const Case& c : cases) {
    canvas->setSpeed(c.interval);
    in.lastStepTime() = c.last;
    in.lastFPSTime() = c.now;  // keep the frames-per-second window shut
    const int framesBefore = in.frameCount();
    EXPECT_EQ(stepAt(c.now), c.accepted) << c.last << " -> " << c.now << " / " << c.interval;
    EXPECT_EQ(in.frameCount(), framesBefore + (c.accepted ? 1 : 0));
    EXPECT_EQ(in.lastStepTime(), c.accepted ? c.now : c.last);
  }
}

TEST_F(CanvasStepping, TheFirstFrameClosesAWindowOfOne) {
  canvas->setSpeed(20);
  EXPECT_FALSE(stepAt(19)) << "the clock has not yet reached MoveInterval";
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(stepAt(1500));
  EXPECT_EQ(canvas->getFPS(), 1);
  EXPECT_EQ(events, std::vector<int>{1});
  EXPECT_EQ(in.frameCount(), 0);
}

TEST_F(CanvasStepping, AWindowReportsItsFramesOnlyWhenTheirNumberChanged) {
  canvas->setSpeed(10);
  uint32_t t = 2000;
  stepAt(t);  // closes the first window (1 frame)
  events.clear();
  // A window closes at the first frame at least 1000 ms after the last close
  // and counts that frame; 20 ms apart, 50 frames fill 1000 ms.
  auto window = [&](int frames, int spacing) {
    for (int i = 0; i < frames; ++i) {
      t += static_cast<uint32_t>(spacing);
      stepAt(t);
    }
  };
  window(50, 20);
  EXPECT_EQ(canvas->getFPS(), 50);
  EXPECT_EQ(events, std::vector<int>{50});
  window(50, 20);
  EXPECT_EQ(events, std::vector<int>{50}) << "same count, no event";
  // 49 frames: the last one 1000 ms after the close.
  window(48, 20);
  stepAt(t += 40);
  EXPECT_EQ(canvas->getFPS(), 49);
  EXPECT_EQ(events, (std::vector<int>{50, 49}));
  // Calls turned away by the pacing count nothing.
  for (int i = 0; i < 30; ++i) stepAt(t + 5);
  EXPECT_EQ(in.frameCount(), 0);
}

TEST_F(CanvasStepping, AHiddenControlCountsFramesButDoesNotStep) {
  canvas->setSpeed(0);
  canvas->SetVisible(false);
  ASSERT_FALSE(canvas->Showing());
  EXPECT_FALSE(stepAt(1000));
  EXPECT_EQ(events, std::vector<int>{1});
  for (int i = 1; i <= 7; ++i) EXPECT_FALSE(stepAt(1000 + 100 * i));
  EXPECT_FALSE(stepAt(2000));
  EXPECT_EQ(canvas->getFPS(), 8);
  canvas->SetVisible(true);
  EXPECT_TRUE(stepAt(2001));
}

TEST_F(CanvasStepping, AStepShowsTheGridOnScreen) {
  canvas->setOpenHole(false);
  in.admin().cells[240 * 100 + 100] = 0x0E;  // a grain's colour, no grain
  EXPECT_NE(shownAt(100, 100), RGB(0, 0xFF, 0xFF));
  stepAt(5000);
  EXPECT_EQ(shownAt(100, 100), RGB(0, 0xFF, 0xFF)) << "cyan";
}

TEST_F(CanvasStepping, TheFirstCallShufflesEvenWhenThePacingTurnsItAway) {
  canvas->setSpeed(100);
  std::vector<uint32_t> before(in.admin().grains, in.admin().grains + in.admin().grainCount);
  ASSERT_FALSE(in.shuffled());
  EXPECT_FALSE(stepAt(50));
  EXPECT_TRUE(in.shuffled());
  std::vector<uint32_t> after(in.admin().grains, in.admin().grains + in.admin().grainCount);
  EXPECT_NE(after, before);
  // Shuffled once: the next call leaves the order alone.
  EXPECT_FALSE(stepAt(60));
  EXPECT_EQ(std::vector<uint32_t>(in.admin().grains, in.admin().grains + in.admin().grainCount), after);
}

TEST_F(CanvasOnForm, MoveStepWithoutAGridDoesNothingHarmful) {
  FakeClock clock;
  FakeClock::now = 5000;
  canvas->move1step();  // never painted: no grid, no bitmap yet
  EXPECT_EQ(canvas->getFPS(), 1);
  EXPECT_EQ(in.admin().cells, nullptr);
}

}  // namespace
