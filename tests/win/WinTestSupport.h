// Helpers of the Windows tests: catching message boxes, pumping messages and
// reading pixels back.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Dialogs.h"

struct MessageBoxCall {
  HWND owner;
  std::string text;
  std::string caption;
  UINT flags;
};

// Records every message box while it lives and answers IDOK. Outside one, a
// box fails the running test (see WinTestMain.cpp) instead of waiting.
class MessageBoxCatcher {
public:
  MessageBoxCatcher();
  ~MessageBoxCatcher();
  MessageBoxCatcher(const MessageBoxCatcher&) = delete;
  MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

  std::vector<MessageBoxCall> calls;

private:
  TMessageBoxHook previous_;
};

// A 32-bit top-down bitmap in a memory device context, filled with one colour.
class PixelTarget {
public:
  PixelTarget(int width, int height, COLORREF fill);
  ~PixelTarget();
  PixelTarget(const PixelTarget&) = delete;
  PixelTarget& operator=(const PixelTarget&) = delete;

  HDC dc() const { return dc_; }
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// The colour a GDI read returns for a TColor: the flag byte dropped.
inline COLORREF rgbOf(uint32_t colour) {
  return colour & 0xFFFFFF;
}

// Handles the messages waiting for this thread.
void pumpMessages();

// Handles messages until the thread has ended, at most about five seconds;
// false when it has not.
bool pumpUntilEnded(HANDLE thread);

// A handle of the thread (or any object) that outlives the object it came
// from, for example a thread object that deletes itself. Closed by the caller.
HANDLE duplicateHandle(HANDLE handle);

// Runs the application's message loop until something ends it, or ends it
// after `safetyMilliseconds` should nothing do so. False when the safety
// timer ended it.
bool runMessageLoopWithin(UINT safetyMilliseconds);
