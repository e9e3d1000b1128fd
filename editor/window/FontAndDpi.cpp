#include "FontAndDpi.h"

#include "ViewScale.h"

int windowDpi(HWND window) {
  // Per-monitor on systems that know it; the system's otherwise.
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (dpiForWindow != nullptr && window != nullptr) {
    const UINT dpi = dpiForWindow(window);
    if (dpi != 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

void useEditorFont(TFont* font, Language language, int dpi) {
  if (language == Language::Japanese) {
    font->SetName("MS UI Gothic");
    font->SetCharset(SHIFTJIS_CHARSET);
  } else {
    font->SetName("Tahoma");
    font->SetCharset(DEFAULT_CHARSET);
  }
  font->SetPitch(fpVariable);
  // Where the face is missing or lacks some of them, another that has them all.
  font->SetCoveredText(EditorTexts(language).shownCharacters());
  font->SetHeight(-scaledForDpi(12, dpi));
}
