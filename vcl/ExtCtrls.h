// The timer component: calls OnTimer every Interval milliseconds while it is
// Enabled, from the message loop (WM_TIMER of a hidden message-only window).
//
//   auto* timer = new TTimer(form);     // enabled, 1000 ms
//   timer->OnTimer = [](TObject*) { ... };
//
// An Interval of 0, or no OnTimer, runs no timer. When the system has no timer
// to give, setting the property that would start it raises an Exception.
#pragma once

#include <windows.h>

#include "Classes.h"

class TTimer : public TComponent {
public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  unsigned Interval() const { return FInterval; }
  void SetInterval(unsigned Value);
  // Assign with SetOnTimer, so that a timer waiting for its handler starts.
  const TNotifyEvent& OnTimer() const { return FOnTimer; }
  void SetOnTimer(TNotifyEvent Value);

  // Whether the system timer runs now.
  bool Running() const { return FRunning; }

protected:
  virtual void Timer();

private:
  static LRESULT CALLBACK WndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
  void UpdateTimer();

  HWND FWindow = nullptr;
  bool FEnabled = true;
  unsigned FInterval = 1000;
  TNotifyEvent FOnTimer;
  bool FRunning = false;
};
