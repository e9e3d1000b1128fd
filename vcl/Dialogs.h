// Message boxes. Every box of the program goes through ShowMessageBox, so a
// test can install a hook that answers in place of the user: a modal box
// must never stop an unattended run.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Answers a box instead of showing it; returns what MessageBoxW would (IDOK...).
using TMessageBoxHook =
    std::function<int(HWND Owner, const std::string& Text, const std::string& Caption, UINT Flags)>;

// MessageBoxW with UTF-8 texts, or the hook when one is installed.
int ShowMessageBox(HWND Owner, const std::string& Text, const std::string& Caption, UINT Flags);

// Installs a hook (an empty one shows real boxes again); returns the previous one.
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook Hook);
