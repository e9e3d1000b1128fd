/*
 * Routes tolpTime through one function pointer that setTolpClock swaps.
 */
#include "Tolpclock.h"

#include <windows.h>
// mmsystem.h needs windows.h first.
#include <mmsystem.h>

namespace {

uint32_t systemTime() {
  return timeGetTime();
}

TTolpClock currentClock = systemTime;

}  // namespace

uint32_t tolpTime() {
  return currentClock();
}

TTolpClock setTolpClock(TTolpClock clock) {
  TTolpClock previous = currentClock;
  // Null becomes systemTime, so tolpTime can call the pointer unchecked.
  currentClock = clock != nullptr ? clock : systemTime;
  return previous;
}
