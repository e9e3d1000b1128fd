/*
 * Both conversions call Windows twice, first for the length and then to fill a string of that
 * size. The length counts the terminating null, which is cut off again.
 */
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "TolpWideText.h"

namespace tolpfs {

std::wstring widePath(const char* path) {
  for (UINT codePage : {UINT{CP_UTF8}, UINT{CP_ACP}}) {
    // Without this flag invalid UTF-8 would still convert, and the ANSI turn would not be reached.
    const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    const int length = MultiByteToWideChar(codePage, flags, path, -1, nullptr, 0);
    if (length <= 0) continue;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, path, -1, &wide[0], length);
    wide.resize(static_cast<size_t>(length) - 1);
    return wide;
  }
  return std::wstring();
}

std::string utf8FromWide(const wchar_t* text) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // Even an empty text has length 1, so 0 means failure.
  if (length <= 0) return std::string();
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &narrow[0], length, nullptr, nullptr);
  narrow.resize(static_cast<size_t>(length) - 1);
  return narrow;
}

}  // namespace tolpfs
