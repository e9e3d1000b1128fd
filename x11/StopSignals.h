// SIGTERM, SIGINT and SIGHUP as a request to stop: they only set a flag, so
// that the program ends its own way, saving first when it should. SIGPIPE is
// ignored: a reader gone from standard error (`tolpsaver -fps | head`) is no
// reason to end, and a write that fails says so itself.
//
// While the scene loads the signals arrive as they come, so a read that waits
// is cut short. Once the frame loop runs they stay blocked except while it
// sleeps (pass sleepMask to runFrames): none is lost between a check and a
// sleep, and none cuts a save short, since a second one just sets the flag
// again.
#pragma once

#include <signal.h>

// Installs the handler and ignores SIGPIPE. Returns the flag the handler sets.
volatile sig_atomic_t& catchStopSignals();

// Blocks the stop signals from now on; sleepMask receives the mask to sleep
// with, which lets them in.
void blockStopSignals(sigset_t& sleepMask);
