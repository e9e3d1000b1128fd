/*
 * Measures the texts of a window tree through GDI and reports those that cannot be read whole.
 * Both reports walk the windows below a root, take each one's text and the font it returns for
 * WM_GETFONT, and return one UTF-8 line per finding, so an empty vector means nothing was found.
 * Measuring borrows the screen's device context and puts the previous font back before releasing
 * it.
 */
#include "TextFitSupport.h"

#include "SysUtils.h"

namespace {

std::wstring windowText(HWND window) {
  // The reported length leaves out the terminating null, hence one character more; the resize then
  // cuts the text to the count really copied.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring classOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

HFONT fontOf(HWND window) {
  return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

std::vector<HWND> windowsUnder(HWND root) {
  std::vector<HWND> windows;
  // The enumeration also reaches children of children, but not the root. A lambda used as a
  // callback cannot capture, so the vector travels through the LPARAM.
  EnumChildWindows(
      root,
      [](HWND window, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The text as drawn: "&" marks the next character as the access key and is
// not shown; "&&" shows one "&".
std::wstring withoutAccessMarks(const std::wstring& text) {
  std::wstring shown;
  for (size_t i = 0; i < text.size(); ++i) {
    // "&Save && exit" becomes "Save & exit"; an "&" at the very end has nothing to mark and stays.
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

SIZE textSize(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return size;
}

int scaled(int pixels, int dpi) {
  // MulDiv rounds to the nearest pixel: 17 at 144 dpi gives 26.
  return MulDiv(pixels, dpi, 96);
}

// The room a control leaves its caption, or -1 for a window whose text is
// not a caption (an edit, a list).
int roomForCaption(HWND window, int dpi) {
  const std::wstring className = classOf(window);
  RECT client{};
  GetClientRect(window, &client);
  const int width = client.right - client.left;
  if (className == L"TLabel") return width;
  if (className == L"TCheckBox" || className == L"TRadioButton") return width - scaled(13 + 4, dpi);
  if (className == L"TButton") return width - 2 * scaled(3, dpi);
  if (className == L"TGroupBox") return width - 2 * scaled(8, dpi);
  return -1;
}

}  // namespace

std::wstring charactersWithoutGlyph(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font);
  std::vector<WORD> glyphs(text.size() + 1);
  std::wstring missing;
  if (GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                       GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
    // If the call fails as a whole, every character counts as missing.
    missing = text;
  } else {
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] >= L' ' && glyphs[i] == 0xFFFF) missing += text[i];
  }
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  return missing;
}

std::vector<std::string> textsWithoutGlyphs(HWND root) {
  std::vector<std::string> found;
  for (HWND window : windowsUnder(root)) {
    const std::wstring text = windowText(window);
    const std::wstring missing = charactersWithoutGlyph(fontOf(window), text);
    if (!missing.empty()) found.push_back(WideToUtf8(text) + ": " + WideToUtf8(missing));
  }
  return found;
}

std::vector<std::string> clippedTexts(HWND root, int dpi) {
  std::vector<std::string> found;
  for (HWND window : windowsUnder(root)) {
    const int room = roomForCaption(window, dpi);
    const std::wstring caption = withoutAccessMarks(windowText(window));
    if (room < 0 || caption.empty()) continue;
    const SIZE needed = textSize(fontOf(window), caption);
    RECT client{};
    GetClientRect(window, &client);
    // An exact fit passes. A client rectangle starts at 0, 0, so its bottom is the height.
    if (needed.cx > room || needed.cy > client.bottom)
      found.push_back(WideToUtf8(caption) + ": needs " + std::to_string(needed.cx) + " x " +
                      std::to_string(needed.cy) + ", has " + std::to_string(room) + " x " +
                      std::to_string(client.bottom) + " pixels");
  }
  return found;
}
