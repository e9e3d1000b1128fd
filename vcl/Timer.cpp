// TTimer on SetTimer with a message-only window of its own.
#include <utility>

#include "ExtCtrls.h"
#include "Forms.h"
#include "HiddenWindow.h"
#include "SysUtils.h"

namespace {
const wchar_t kWindowClass[] = L"TTimerWindow";
constexpr UINT_PTR kTimerId = 1;
}  // namespace

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
  // The window exists only if the timer was once started. Destroying it also ends a timer still
  // set on it.
  if (FWindow != nullptr) DestroyWindow(FWindow);
}

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Value) {
  FOnTimer = std::move(Value);
  UpdateTimer();
}

void TTimer::Timer() {
  if (FOnTimer) FOnTimer(this);
}

// The setters for interval, enabled state and handler all end here. A running timer is killed and
// set afresh, so a new interval counts from the moment of the change.
void TTimer::UpdateTimer() {
  if (FRunning) KillTimer(FWindow, kTimerId);
  // Cleared before SetTimer, so that a failure there leaves no mark of a running timer.
  FRunning = false;
  if (FInterval == 0 || !FEnabled || !FOnTimer) return;
  if (FWindow == nullptr) {
    FWindow = CreateMessageWindow(kWindowClass, WndProc);
    // Messages sent while the window is being created come before this line; WndProc finds a null
    // pointer and gives them to DefWindowProcW.
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  if (SetTimer(FWindow, kTimerId, FInterval, nullptr) == 0) throw Exception("Not enough timers available");
  FRunning = true;
}

LRESULT CALLBACK TTimer::WndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  if (Msg != WM_TIMER || timer == nullptr) return DefWindowProcW(Window, Msg, WParam, LParam);
  // The handler's exceptions go to the application, not through the system.
  try {
    timer->Timer();
  } catch (...) {
    Application->HandleException(timer);
  }
  return 0;
}
