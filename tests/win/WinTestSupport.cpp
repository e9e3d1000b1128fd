#include "WinTestSupport.h"

#include "Forms.h"

MessageBoxCatcher::MessageBoxCatcher() {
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
  SelectObject(dc_, previous_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

void pumpMessages() {
  Application->ProcessMessages();
}
