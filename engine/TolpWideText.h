// Text between the engine's UTF-8 and the UTF-16 of Windows' wide (W)
// functions, as the engine's file layer converts it; the tool's command line
// takes its arguments through it too. Windows only.
#pragma once

#include <string>

namespace tolpfs {

// A UTF-8 file name for the wide file functions; a name that is not valid
// UTF-8 is taken in the ANSI code page instead, as the narrow functions
// would have read it.
std::wstring widePath(const char* path);

// UTF-16 text as UTF-8; "" when it does not convert.
std::string utf8FromWide(const wchar_t* text);

}  // namespace tolpfs
