/*
 * Gathers the helpers for Win32 errors, text conversion, integer parsing and the command line.
 * Text is widened to UTF-16 for a system call and its result narrowed back to UTF-8. The parsing
 * functions all rest on TryStrToInt and differ only in how they report failure, and ParamCount and
 * ParamStr both split the command line afresh on each call.
 */
#include "SysUtils.h"

#include <windows.h>

// Call it right after the function that failed, since another system call may replace the error
// code.
void RaiseLastOSError() {
  throw Exception("System Error. Code: " + std::to_string(GetLastError()) + ".");
}

namespace {

std::wstring toWide(const std::string& text, UINT codePage) {
  // The system function treats a length of 0 as an error, so empty text is answered here.
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  // The first call only measures, the second converts. With the size given, no terminating null is
  // counted and nulls inside the text survive: the two UTF-8 bytes of "é" give a length of 1.
  const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, text.data(), size, &wide[0], length);
  return wide;
}

std::string fromWide(const std::wstring& text, UINT codePage) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  // The two null pointers at the end are required for UTF-8. For the ANSI code page they mean that
  // characters it lacks become the system's default character.
  const int length = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), size, &narrow[0], length, nullptr, nullptr);
  return narrow;
}

}  // namespace

std::wstring Utf8ToWide(const std::string& text) {
  return toWide(text, CP_UTF8);
}

std::string WideToUtf8(const std::wstring& text) {
  return fromWide(text, CP_UTF8);
}

std::wstring AnsiToWide(const std::string& text) {
  return toWide(text, CP_ACP);
}

std::string WideToAnsi(const std::wstring& text) {
  return fromWide(text, CP_ACP);
}

namespace {
int digitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  // A letter is refused in base 10: 'f' gives 15, which is not below 10, so the result is -1.
  return value < base ? value : -1;
}
}  // namespace

bool TryStrToInt(const std::string& S, int32_t& Value) {
  size_t i = 0;
  while (i < S.size() && S[i] == ' ') ++i;
  bool negative = false;
  if (i < S.size() && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
  int base = 10;
  if (i < S.size() && S[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < S.size() && S[i] == '0' && (S[i + 1] == 'x' || S[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Catches empty text and a lone sign or prefix, such as "-" or "0x".
  if (i == S.size()) return false;
  // One past the largest magnitude (2^31, for the negative end) is where we stop.
  const int64_t limit = int64_t{1} << 31;
  int64_t magnitude = 0;
  for (; i < S.size(); ++i) {
    int digit = digitValue(S[i], base);
    if (digit < 0) return false;
    magnitude = magnitude * base + digit;
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is.
    if (magnitude > limit) return false;
  }
  // "-2147483648" passes and "2147483648" does not. Hexadecimal follows the same rule, so
  // "$FFFFFFFF" fails instead of becoming -1.
  if (!negative && magnitude == limit) return false;
  Value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

int32_t StrToIntDef(const std::string& S, int32_t Default) {
  int32_t value;
  return TryStrToInt(S, value) ? value : Default;
}

int32_t StrToInt(const std::string& S) {
  int32_t value;
  if (!TryStrToInt(S, value)) throw EConvertError("'" + S + "' is not a valid integer value");
  return value;
}

std::string AnsiUpperCase(const std::string& S) {
  std::wstring wide = Utf8ToWide(S);
  // Converts in place, one UTF-16 unit for one, so the length stays the same.
  if (!wide.empty()) CharUpperBuffW(&wide[0], static_cast<DWORD>(wide.size()));
  return WideToUtf8(wide);
}

std::vector<std::string> SplitCommandLine(const std::wstring& CommandLine) {
  std::vector<std::string> arguments;
  size_t i = 0;
  const size_t end = CommandLine.size();
  while (true) {
    while (i < end && CommandLine[i] <= L' ') ++i;
    if (i == end) break;
    std::wstring argument;
    bool quoted = false;
    // Quotes may open and close within an argument: a"b c"d gives ab cd, and "" gives an empty
    // argument. An unclosed quote runs to the end of the line, and backslashes are ordinary
    // characters.
    for (; i < end && (quoted || CommandLine[i] > L' '); ++i) {
      if (CommandLine[i] == L'"')
        quoted = !quoted;
      else
        argument += CommandLine[i];
    }
    arguments.push_back(WideToUtf8(argument));
  }
  return arguments;
}

int ParamCount() {
  size_t count = SplitCommandLine(GetCommandLineW()).size();
  return count > 0 ? static_cast<int>(count - 1) : 0;
}

std::string ParamStr(int Index) {
  if (Index == 0) {
    // The path the system started, whatever the command line calls it.
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
      DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
      // A result equal to the buffer size means the path was cut off, so the buffer doubles, from
      // 260 to 520 and on. A failed call returns 0 and ends in empty text.
      if (length < path.size()) {
        path.resize(length);
        return WideToUtf8(path);
      }
      path.resize(path.size() * 2);
    }
  }
  std::vector<std::string> arguments = SplitCommandLine(GetCommandLineW());
  if (Index < 0 || static_cast<size_t>(Index) >= arguments.size()) return std::string();
  return arguments[static_cast<size_t>(Index)];
}
