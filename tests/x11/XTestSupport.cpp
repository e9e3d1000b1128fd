/*
 * Gives X11 tests their own Xvfb server, child processes to run against it, and checks of what a
 * window shows. The VirtualDisplay comes first, as its name is what a program needs to reach the
 * server. readPixels and expectedPixels both yield 0xRRGGBB values row by row from the top, so
 * waitForPixels can compare the two vectors directly. The waiting functions poll, and their limits
 * count only the sleeps, not the time spent reading.
 */
#include "XTestSupport.h"

#include <X11/Xutil.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

VirtualDisplay::VirtualDisplay(int width, int height) {
  int ready[2];
  if (pipe(ready) != 0) throw std::runtime_error("pipe");
  server_ = fork();
  if (server_ == 0) {
    close(ready[0]);
    const std::string fd = std::to_string(ready[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent must drop its copy of the write end, or the read below would never see end of file
  // when the server dies without writing.
  close(ready[1]);
  // The server writes its display number once it accepts connections.
  std::string number;
  char c;
  while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  // Nothing arrives when Xvfb cannot be executed or ends early; a reply of "99" and a newline
  // gives the name ":99".
  if (number.empty()) throw std::runtime_error("Xvfb did not start");
  name_ = ":" + number;
  display_ = XOpenDisplay(name_.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot open " + name_);
}

void VirtualDisplay::end(int signal) {
  // Closed while the server still runs, because Xlib by default ends the whole process once it
  // finds its connection broken.
  if (display_ != nullptr) XCloseDisplay(display_);
  display_ = nullptr;
  // A later call stops here, such as the destructor's stop() after a crash().
  if (server_ <= 0) return;
  kill(server_, signal);
  waitpid(server_, nullptr, 0);
  server_ = -1;
  // A killed server leaves its lock and socket behind.
  const std::string number = name_.substr(1);
  unlink(("/tmp/.X" + number + "-lock").c_str());
  unlink(("/tmp/.X11-unix/X" + number).c_str());
}

namespace {

// In the child: the environment, then the program in place of the child.
[[noreturn]] void execute(const std::string& program, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment) {
  // putenv keeps the pointer and makes no copy, so the strings must stay alive until execv
  // replaces the process.
  for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited from
  // the test.
  _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, const std::string& errorFile) {
  pid_ = fork();
  if (pid_ == 0) {
    if (!freopen(errorFile.c_str(), "w", stderr)) _exit(126);
    execute(program, arguments, environment);
  }
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, int errorDescriptor) {
  pid_ = fork();
  if (pid_ == 0) {
    if (dup2(errorDescriptor, STDERR_FILENO) < 0) _exit(126);
    execute(program, arguments, environment);
  }
}

ChildProcess::~ChildProcess() {
  if (!reaped_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void ChildProcess::signal(int number) const {
  kill(pid_, number);
}

int ChildProcess::waitForExit(int milliseconds) {
  // A limit of 0 still checks once, and 25 checks after 0, 10 and 20 ms of sleep.
  for (int waited = 0; waited <= milliseconds; waited += 10) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // The kernel hands out a status once: after this the destructor must not kill or wait for
      // the pid, which may by then belong to another process.
      reaped_ = true;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    sleepMilliseconds(10);
  }
  return -1;
}

bool ChildProcess::running() {
  if (reaped_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) reaped_ = true;
  return !reaped_;
}

std::vector<uint32_t> readPixels(Display* display, Window window, int width, int height) {
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  std::vector<uint32_t> pixels;
  // An empty result differs from any non-empty wanted picture, so the polling callers simply try
  // again.
  if (image == nullptr) return pixels;
  pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

std::vector<uint32_t> expectedPixels(const TolpAdmin& scene, int zoom, int left, int top, int windowWidth,
                                     int windowHeight) {
  std::vector<uint32_t> pixels(static_cast<size_t>(windowWidth) * static_cast<size_t>(windowHeight), 0);
  for (int y = 0; y < scene.height * zoom; ++y)
    for (int x = 0; x < scene.width * zoom; ++x) {
      // With zoom 2, left 3, top 1 and a window 10 wide, x = 5 and y = 2 take the cell in column 2
      // of row 1 and fill index 3 * 10 + 8 = 38. The scaled scene must lie inside the window, as
      // no index is checked.
      const uint8_t cell = scene.cells[(y / zoom) * scene.width + x / zoom];
      pixels[static_cast<size_t>(top + y) * static_cast<size_t>(windowWidth) +
             static_cast<size_t>(left + x)] = serverPixel(scene.colours[cell]);
    }
  return pixels;
}

bool waitForPixels(Display* display, Window window, int width, int height,
                   const std::vector<uint32_t>& wanted, int milliseconds) {
  for (int waited = 0; waited <= milliseconds; waited += 50) {
    if (readPixels(display, window, width, height) == wanted) return true;
    sleepMilliseconds(50);
  }
  return false;
}

bool waitUntilDrawn(Display* display, Window window, int width, int height, int milliseconds) {
  for (int waited = 0; waited <= milliseconds; waited += 20) {
    for (uint32_t pixel : readPixels(display, window, width, height))
      if (pixel != 0) return true;
    sleepMilliseconds(20);
  }
  return false;
}

Window makeWindow(Display* display, int width, int height) {
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                            BlackPixel(display, screen), BlackPixel(display, screen));
  XMapWindow(display, window);
  // Waits until the server has handled both requests, so other clients can use the window's id as
  // soon as it is returned.
  XSync(display, False);
  return window;
}

void PrintTo(const SessionEnding& ending, std::ostream* out) {
  *out << ending.what;
}

void endSession(const SessionEnding& ending, const ChildProcess& program, VirtualDisplay& server) {
  // Signal 0 cannot be passed on, since kill would then deliver nothing; crash() also closes the
  // test's own connection.
  if (ending.signal != 0)
    program.signal(ending.signal);
  else
    server.crash();
}

void sleepMilliseconds(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
