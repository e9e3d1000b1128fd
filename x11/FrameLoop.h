// The frame loop shared by the saver hack and `tolp play`: it hands X events
// to its client, lets it do what is due, and then sleeps until the client's
// next frame is due, an event arrives or a signal comes. It never spins.
#pragma once

#include <X11/Xlib.h>
#include <signal.h>

#include <cstdint>

class FrameClient {
public:
  virtual void handleEvent(XEvent& event) = 0;
  // Does what is due at now (a step, a redraw); returns the milliseconds
  // until it next wants to run, or kWaitForEvents to sleep until an event.
  virtual int32_t runDue(uint32_t now) = 0;
  // Checked after every event, frame and wake-up.
  virtual bool finished() const = 0;

  static constexpr int32_t kWaitForEvents = -1;

protected:
  ~FrameClient() = default;
};

// Runs until the client has finished. While sleeping, the signals that
// sleepMask leaves open may arrive (ppoll's mask); a caller that blocks its
// stop signals everywhere else is thus woken at once and never loses one
// between its check and the sleep. Null keeps the process's mask.
void runFrames(Display* display, FrameClient& client, const sigset_t* sleepMask = nullptr);
