// For tests of the Linux display: a virtual X server of the test's own, the
// programs under test run as child processes on it, and the window's pixels
// read back as the server holds them.
#pragma once

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/types.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Tolpadmin.h"

// An Xvfb started for the test program and ended with it.
class VirtualDisplay {
public:
  VirtualDisplay(int width, int height);
  ~VirtualDisplay() { stop(); }
  const std::string& name() const { return name_; }  // ":N"
  Display* connection() const { return display_; }
  // Ends the server now, as the end of a session does.
  void stop() { end(SIGTERM); }
  // Kills the server now, as a crash would: it tells its clients nothing.
  void crash() { end(SIGKILL); }

private:
  void end(int signal);

  pid_t server_ = -1;
  std::string name_;
  Display* display_ = nullptr;
};

// A program started with arguments and extra environment ("NAME=value"),
// its standard error into a file or onto a descriptor of the test's.
class ChildProcess {
public:
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, const std::string& errorFile = "/dev/null");
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment, int errorDescriptor);
  ~ChildProcess();
  pid_t pid() const { return pid_; }
  void signal(int number) const;
  // The exit status, or -1 when it ended by a signal or did not end within the time.
  int waitForExit(int milliseconds);
  bool running();

private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

// One 24-bit pixel value a row, as XGetImage gives them, of a window's area.
std::vector<uint32_t> readPixels(Display* display, Window window, int width, int height);

// The pixel value a 24-bit TrueColor server shows for a TColor.
inline uint32_t serverPixel(TColor colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// What a window of windowWidth x windowHeight shows for a scene drawn zoom
// times at (left, top): the cells' colours there, black elsewhere.
std::vector<uint32_t> expectedPixels(const TolpAdmin& scene, int zoom, int left, int top, int windowWidth,
                                     int windowHeight);

// Polls until the window shows wanted (true) or the time runs out (false).
bool waitForPixels(Display* display, Window window, int width, int height,
                   const std::vector<uint32_t>& wanted, int milliseconds = 10000);

// Polls the window's top-left width x height until it shows anything but
// black (the program runs its frames) or the time runs out (false).
bool waitUntilDrawn(Display* display, Window window, int width, int height, int milliseconds = 10000);

// A mapped top-level window of the test's own, black.
Window makeWindow(Display* display, int width, int height);

void sleepMilliseconds(int milliseconds);

// How a session of a program on X may end but by its own window: a signal,
// or, with signal 0, the X server dying under it.
struct SessionEnding {
  const char* what;
  int signal;
  int status;  // the exit status it should end with
};

void PrintTo(const SessionEnding& ending, std::ostream* out);

// Ends the program's session on server as ending says.
void endSession(const SessionEnding& ending, const ChildProcess& program, VirtualDisplay& server);
