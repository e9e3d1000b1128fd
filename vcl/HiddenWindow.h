// Windows the library keeps for itself and never shows: the application's
// own window and the message-only windows that timers and the thread queue
// receive their messages through. Not part of the library's public names.
#pragma once

#include <windows.h>

// The program's icon (its icon resource 1), else the system's application icon.
HICON ProgramIcon();

// Registers the window class `className` of this module with `procedure`
// (and `icon`), unless it is registered already. Raises EOSError when it
// cannot.
void RegisterHiddenWindowClass(const wchar_t* className, WNDPROC procedure, HICON icon = nullptr);

// A message-only window of class `className`, registered on first use with
// `procedure`: it receives only what is sent or posted to it, on the thread
// that made it. Raises EOSError when it cannot be made.
HWND CreateMessageWindow(const wchar_t* className, WNDPROC procedure);
