// Paces the steps on a millisecond clock, as the canvas does: a step is due
// when at least the interval has passed since the last accepted one (both
// unsigned, so the clock may wrap), and the accepted steps of each counting
// window of at least a second give the frames-per-second figure. Unlike a
// caller that asks over and over, the frame loop asks how long to sleep.
#pragma once

#include <cstdint>

class StepPacer {
public:
  void setInterval(uint32_t milliseconds) { interval_ = milliseconds; }
  uint32_t interval() const { return interval_; }

  // True when a step is due at now; the step is then counted.
  bool takeStep(uint32_t now);
  // Milliseconds from now until the next step is due; 0 when it is due.
  uint32_t untilDue(uint32_t now) const;
  // Accepted steps in the last closed counting window.
  uint32_t framesPerSecond() const { return fps_; }

private:
  uint32_t interval_ = 0;
  uint32_t lastStep_ = 0;
  uint32_t lastCount_ = 0;
  uint32_t frames_ = 0;
  uint32_t fps_ = 0;
};

// A monotonic clock, and its milliseconds wrapping at 2^32.
uint64_t monotonicNanoseconds();
uint32_t monotonicMilliseconds();
