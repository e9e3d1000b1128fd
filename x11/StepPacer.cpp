/*
 * Accepts steps by the time since the last one and counts them into a rate.
 */
#include "StepPacer.h"

#include <time.h>

bool StepPacer::takeStep(uint32_t now) {
  if (now - lastStep_ < interval_) return false;
  // Taken from now, not from the due time, so a late step is not caught up.
  lastStep_ = now;
  ++frames_;
  if (now - lastCount_ >= 1000) {
    lastCount_ = now;
    fps_ = frames_;
    frames_ = 0;
  }
  return true;
}

uint32_t StepPacer::untilDue(uint32_t now) const {
  const uint32_t elapsed = now - lastStep_;
  return elapsed >= interval_ ? 0 : interval_ - elapsed;
}

uint64_t monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

uint32_t monotonicMilliseconds() {
  return static_cast<uint32_t>(monotonicNanoseconds() / 1000000u);
}
