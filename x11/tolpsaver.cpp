// tolpsaver: the falling-grain hourglass as a display hack for a Linux
// screen-saver daemon. It draws into the window it is given, follows that
// window's size, and ends at once on SIGTERM, SIGINT or SIGHUP, when its
// window goes or when the X server does, first writing a loaded scene back
// to its file when -save asks for it.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "HackOptions.h"
#include "SaverHack.h"
#include "StopSignals.h"
#include "TolpVersion.h"
#include "XFailures.h"
#include "XScreen.h"

namespace {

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
  volatile sig_atomic_t& stopRequested = catchStopSignals();

  Display* display = XOpenDisplay(options.display.empty() ? nullptr : options.display.c_str());
  if (display == nullptr) {
    std::fprintf(stderr, "tolpsaver: cannot open display '%s'\n", XDisplayName(options.display.c_str()));
    return 1;
  }
  catchXFailures("tolpsaver", stopRequested);
  int status = 0;
  try {
    SaverHack hack(display, chooseWindow(display, options), options, stopRequested);
    setLastWords([&hack] { hack.saveIfAsked(); });
    sigset_t sleepMask;
    blockStopSignals(sleepMask);
    runFrames(display, hack, &sleepMask);
    setLastWords(nullptr);
    if (!hack.saveIfAsked()) status = 1;
  } catch (const DisplayError& e) {
    std::fprintf(stderr, "tolpsaver: %s\n", e.what());
    status = 1;
  }
  XCloseDisplay(display);
  return status;
}
