#include "StopSignals.h"

namespace {

volatile sig_atomic_t stopRequested = 0;

void requestStop(int) {
  stopRequested = 1;
}

}  // namespace

volatile sig_atomic_t& catchStopSignals(sigset_t& sleepMask) {
  struct sigaction action {};
  action.sa_handler = requestStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  sigprocmask(SIG_BLOCK, &stopSignals, &sleepMask);
  sigdelset(&sleepMask, SIGTERM);
  sigdelset(&sleepMask, SIGINT);
  return stopRequested;
}
