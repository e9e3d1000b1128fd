// Holds the system's timer at a 1 ms resolution while it lives, so that a
// wait of a few milliseconds ends on time instead of at the next tick of the
// default timer (up to 15.6 ms later).
#pragma once

#include <windows.h>
// mmsystem.h needs windows.h first.
#include <mmsystem.h>

class TTimerResolution {
public:
  TTimerResolution() : FHeld(timeBeginPeriod(1) == TIMERR_NOERROR) {}
  ~TTimerResolution() {
    if (FHeld) timeEndPeriod(1);
  }
  TTimerResolution(const TTimerResolution&) = delete;
  TTimerResolution& operator=(const TTimerResolution&) = delete;

private:
  bool FHeld;
};
