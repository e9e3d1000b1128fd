// The platform's exception class and the text conversions at the Win32
// boundary: text is UTF-8 inside the program and UTF-16 for the wide (W)
// Win32 functions.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Errors that the class library raises; the application object shows them.
class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& Msg) : std::runtime_error(Msg) {}
  std::string Message() const { return what(); }
};

// Text that is no number where one is needed (StrToInt).
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

// Raises an Exception that names the calling thread's last Win32 error.
[[noreturn]] void RaiseLastOSError();

std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);
// The same for text in the system's ANSI code page (a scene file's texts).
std::wstring AnsiToWide(const std::string& text);
std::string WideToAnsi(const std::wstring& text);

// Integers from text: optional leading blanks, an optional sign, then decimal
// digits, or hexadecimal digits after "$" or "0x"; nothing may follow. False
// (and Value untouched) for any other text and for numbers outside 32 signed bits.
bool TryStrToInt(const std::string& S, int32_t& Value);
// The number, or Default when the text does not convert.
int32_t StrToIntDef(const std::string& S, int32_t Default);
// The number; raises EConvertError when the text does not convert.
int32_t StrToInt(const std::string& S);

// Upper case by the system's rules for every script, not only ASCII.
std::string AnsiUpperCase(const std::string& S);

// The program's arguments: 0 is the program's path, 1 to ParamCount the
// arguments of its command line, empty text beyond.
std::string ParamStr(int Index);
int ParamCount();
// How ParamStr splits a command line: blanks (any character up to the space)
// separate arguments, double quotes group blanks into one and are dropped.
// The first entry is the program as named on the line.
std::vector<std::string> SplitCommandLine(const std::wstring& CommandLine);
