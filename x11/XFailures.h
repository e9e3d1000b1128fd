// How a program on X meets what the X server does to it.
//
// A request that fails because its window is gone (BadWindow, BadDrawable:
// the saver daemon may destroy its window before it signals the hack) asks
// the program to stop, as a signal does, and it ends its own way.
//
// Any other error, and a connection lost (the server went away), end the
// process at once with status 1, as Xlib itself would, but only after the
// last words: a save that would otherwise be lost. They run inside the Xlib
// call that failed and must make no X request.
#pragma once

#include <X11/Xlib.h>
#include <signal.h>

#include <functional>

// Installs the handlers; messages begin with `program` ("tolpsaver").
void catchXFailures(const char* program, volatile sig_atomic_t& stop);

// What to do before such an end; empty for nothing.
void setLastWords(std::function<void()> lastWords);
