/*
 * Implements the shared helpers around two global objects: the message box hook and the
 * Application whose loop handles messages. The catcher and the pixel target restore in their
 * destructors what they replaced.
 */
#include "WinTestSupport.h"

#include "Forms.h"

MessageBoxCatcher::MessageBoxCatcher() {
  // The hook holds this object's address. Nested catchers must end in reverse order, since each
  // puts back the hook it found.
  previous_ =
      SetMessageBoxHook([this](HWND owner, const std::string& text, const std::string& caption, UINT flags) {
        calls.push_back({owner, text, caption, flags});
        return IDOK;
      });
}

MessageBoxCatcher::~MessageBoxCatcher() {
  SetMessageBoxHook(previous_);
}

PixelTarget::PixelTarget(int width, int height, COLORREF fill) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes row 0 the top one.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* pixels = nullptr;
  dc_ = CreateCompatibleDC(nullptr);
  bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  previous_ = SelectObject(dc_, bitmap_);
  RECT all{0, 0, width, height};
  HBRUSH brush = CreateSolidBrush(fill);
  FillRect(dc_, &all, brush);
  DeleteObject(brush);
}

PixelTarget::~PixelTarget() {
  // A bitmap cannot be deleted while selected, so the previous one goes back first.
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void pumpMessages() {
  Application->ProcessMessages();
}

bool pumpUntilEnded(HANDLE thread) {
  for (int i = 0; i < 5000; ++i) {
    // Pumping between waits lets a thread blocked in Synchronize go on and end.
    pumpMessages();
    if (WaitForSingleObject(thread, 1) == WAIT_OBJECT_0) return true;
  }
  return false;
}

HANDLE duplicateHandle(HANDLE handle) {
  HANDLE copy = nullptr;
  DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
  return copy;
}

bool runMessageLoopWithin(UINT safetyMilliseconds) {
  // Static because the timer callback cannot capture; reset since an earlier call may have left it
  // true.
  static bool gaveUp;
  gaveUp = false;
  const UINT_PTR safetyTimer = SetTimer(nullptr, 0, safetyMilliseconds, [](HWND, UINT, UINT_PTR, DWORD) {
    gaveUp = true;
    Application->Terminate();
  });
  Application->Run();
  KillTimer(nullptr, safetyTimer);
  return !gaveUp;
}
