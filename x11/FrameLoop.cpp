#include "FrameLoop.h"

#include <poll.h>
#include <time.h>

#include "StepPacer.h"

namespace {

constexpr uint64_t kNanosecondsPerMillisecond = 1000000;

// Sleeps until the millisecond `wait` after the one of start begins, or until
// input or a signal comes. Aiming at the start of the due millisecond keeps a
// late wake-up from costing the step a whole millisecond of its pace.
void sleepUntilInput(int connection, uint64_t start, int32_t wait, const sigset_t* sleepMask) {
  pollfd input{connection, POLLIN, 0};
  if (wait < 0) {
    ppoll(&input, 1, nullptr, sleepMask);
    return;
  }
  const uint64_t due =
      (start / kNanosecondsPerMillisecond + static_cast<uint64_t>(wait)) * kNanosecondsPerMillisecond;
  const uint64_t now = monotonicNanoseconds();
  const uint64_t left = due > now ? due - now : 0;
  const timespec timeout{static_cast<time_t>(left / 1000000000u), static_cast<long>(left % 1000000000u)};
  ppoll(&input, 1, &timeout, sleepMask);
}

}  // namespace

void runFrames(Display* display, FrameClient& client, const sigset_t* sleepMask) {
  while (!client.finished()) {
    while (XPending(display) > 0 && !client.finished()) {
      XEvent event;
      XNextEvent(display, &event);
      client.handleEvent(event);
    }
    if (client.finished()) break;
    const uint64_t start = monotonicNanoseconds();
    const int32_t wait = client.runDue(static_cast<uint32_t>(start / kNanosecondsPerMillisecond));
    XFlush(display);
    if (client.finished() || XPending(display) > 0) continue;
    sleepUntilInput(ConnectionNumber(display), start, wait, sleepMask);
  }
  XFlush(display);
}
