/*
 * Hands main its own copies of the arguments, so it may point into them and pass them on as
 * writable text.
 */
#include "Utf8Arguments.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include "TolpWideText.h"

std::vector<std::string> utf8Arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(tolpfs::utf8FromWide(wide[i]));
  // One block holds the array and its strings, so it is freed once, after the last copy.
  LocalFree(wide);
  return arguments;
}

#else

std::vector<std::string> utf8Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

#endif
