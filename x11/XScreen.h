// Small Xlib helpers shared by the hack and `tolp play`.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

// The screen's dots an inch: the Xft.dpi resource when set, else the size in
// pixels over the size in millimetres the server reports.
int32_t screenDpi(Display* display);

// A top-level window of our own, black, with a title; the window manager's
// close button sends WM_DELETE_WINDOW (see isCloseRequest). Mapped.
Window createOwnWindow(Display* display, int32_t width, int32_t height, const char* title, long events);

// True for the ClientMessage a window manager sends to close our window.
bool isCloseRequest(Display* display, const XEvent& event);
