// SIGTERM and SIGINT as a request to stop: they only set a flag, and stay
// blocked except while the frame loop sleeps (pass sleepMask to runFrames),
// so none is lost between a check and a sleep and none cuts a save short: a
// second one during the save just sets the flag again.
#pragma once

#include <signal.h>

// Installs the handler and blocks the two signals; sleepMask receives the
// mask to sleep with. Returns the flag the handler sets.
volatile sig_atomic_t& catchStopSignals(sigset_t& sleepMask);
