/*
 * Turns the stop signals into a flag the program can poll, and prepares the mask for sleeping.
 */
#include "StopSignals.h"

namespace {

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

volatile sig_atomic_t stopRequested = 0;

void requestStop(int) {
  stopRequested = 1;
}

}  // namespace

volatile sig_atomic_t& catchStopSignals() {
  struct sigaction action {};
  action.sa_handler = requestStop;
  sigemptyset(&action.sa_mask);
  for (int number : kStopSignals) sigaction(number, &action, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  // Writing to a closed pipe then returns an error instead of ending the process.
  sigaction(SIGPIPE, &ignore, nullptr);
  return stopRequested;
}

void blockStopSignals(sigset_t& sleepMask) {
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  for (int number : kStopSignals) sigaddset(&stopSignals, number);
  sigprocmask(SIG_BLOCK, &stopSignals, &sleepMask);
  // Removed even if they were blocked before, so they can interrupt a sleep under this mask.
  for (int number : kStopSignals) sigdelset(&sleepMask, number);
}
