/*
 * Finds the screen's density, opens a plain top-level window and recognises its close message.
 * createOwnWindow registers WM_DELETE_WINDOW for the window manager, and isCloseRequest looks up
 * the same atom to compare.
 */
#include "XScreen.h"

#include <X11/Xresource.h>
#include <X11/Xutil.h>

#include <cstdlib>

int32_t screenDpi(Display* display) {
  XrmInitialize();
  if (const char* resources = XResourceManagerString(display)) {
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    int32_t dpi = 0;
    // Adding 0.5 before the cut rounds to the nearest whole: 95.6 gives 96. Text that is no number
    // gives 0 and falls through to the measured size.
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr)
      dpi = static_cast<int32_t>(std::atof(value.addr) + 0.5);
    XrmDestroyDatabase(database);
    if (dpi > 0) return dpi;
  }
  const int screen = DefaultScreen(display);
  const int millimetres = DisplayWidthMM(display, screen);
  if (millimetres <= 0) return 96;
  // Scaled by ten to keep 25.4 mm an inch in integers: 1920 pixels over 508 mm give 487680 / 5080
  // = 96.
  return static_cast<int32_t>(DisplayWidth(display, screen) * 254 / (millimetres * 10));
}

Window createOwnWindow(Display* display, int32_t width, int32_t height, const char* title, long events) {
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                            BlackPixel(display, screen), BlackPixel(display, screen));
  XStoreName(display, window, title);
  XClassHint hint{const_cast<char*>(title), const_cast<char*>("Tolp")};
  XSetClassHint(display, window, &hint);
  Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &deleteWindow, 1);
  // Selected before mapping, or the first Expose could be missed.
  XSelectInput(display, window, events);
  XMapWindow(display, window);
  return window;
}

bool isCloseRequest(Display* display, const XEvent& event) {
  return event.type == ClientMessage &&
         static_cast<Atom>(event.xclient.data.l[0]) == XInternAtom(display, "WM_DELETE_WINDOW", True);
}
