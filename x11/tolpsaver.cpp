// tolpsaver: the falling-grain hourglass as a display hack for a Linux
// screen-saver daemon. It draws into the window it is given, follows that
// window's size, and ends at once on SIGTERM or SIGINT, first writing a
// loaded scene back to its file when -save asks for it.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HackOptions.h"
#include "SaverHack.h"
#include "StopSignals.h"
#include "TolpVersion.h"
#include "XScreen.h"

namespace {

volatile sig_atomic_t* stopFlag = nullptr;

// The daemon may destroy its window before it signals us: the requests that
// then fail end the hack like a signal (saving first with -save), instead of
// Xlib's default handler ending the process on the spot.
int stopOnLostWindow(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    *stopFlag = 1;
    return 0;
  }
  char text[256];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "tolpsaver: X error: %s (request %d)\n", text, error->request_code);
  std::exit(1);
}

// -window-id, else the daemon's window, else the root with -root, else our own.
Window chooseWindow(Display* display, const HackOptions& options) {
  if (options.windowId) return *options.windowId;
  if (const char* daemonWindow = std::getenv("XSCREENSAVER_WINDOW")) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(daemonWindow, &end, 0);
    if (id != 0 && *end == '\0') return static_cast<Window>(id);
  }
  if (options.root) return DefaultRootWindow(display);
  const int screen = DefaultScreen(display);
  return createOwnWindow(display, std::min(800, DisplayWidth(display, screen)),
                         std::min(600, DisplayHeight(display, screen)), "tolpsaver",
                         StructureNotifyMask | ExposureMask);
}

}  // namespace

int main(int argc, char** argv) {
  HackOptions options;
  try {
    options = parseHackOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::fprintf(stderr, "tolpsaver: %s\n%s", e.what(), kHackUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(kHackUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::puts("tolpsaver " TOLP_VERSION "\n" TOLP_COPYRIGHT "\n" TOLP_LICENCE);
    return 0;
  }
  sigset_t sleepMask;
  volatile sig_atomic_t& stopRequested = catchStopSignals(sleepMask);

  Display* display = XOpenDisplay(options.display.empty() ? nullptr : options.display.c_str());
  if (display == nullptr) {
    std::fprintf(stderr, "tolpsaver: cannot open display '%s'\n", XDisplayName(options.display.c_str()));
    return 1;
  }
  stopFlag = &stopRequested;
  XSetErrorHandler(stopOnLostWindow);
  int status = 0;
  try {
    SaverHack hack(display, chooseWindow(display, options), options, stopRequested);
    runFrames(display, hack, &sleepMask);
    if (!hack.saveIfAsked()) status = 1;
  } catch (const DisplayError& e) {
    std::fprintf(stderr, "tolpsaver: %s\n", e.what());
    status = 1;
  }
  XCloseDisplay(display);
  return status;
}
