// The platform's exception class and the text conversions at the Win32
// boundary: text is UTF-8 inside the program and UTF-16 for the wide (W)
// Win32 functions.
#pragma once

#include <stdexcept>
#include <string>

// Errors that the class library raises; the application object shows them.
class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& Msg) : std::runtime_error(Msg) {}
  std::string Message() const { return what(); }
};

// Raises an Exception that names the calling thread's last Win32 error.
[[noreturn]] void RaiseLastOSError();

std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);
