// The millisecond clock that paces the steps: the multimedia timer's
// timeGetTime (wrapping at 2^32), unless a test has put another clock in its
// place so that pacing and the wrap can be checked to the millisecond.
#pragma once

#include <cstdint>

using TTolpClock = uint32_t (*)();

uint32_t tolpTime();

// Installs a clock (null: timeGetTime again) and returns the one before.
TTolpClock setTolpClock(TTolpClock clock);
