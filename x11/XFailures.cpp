/*
 * Turns Xlib's two error callbacks into either a raised stop flag or an exit with status 1. Those
 * callbacks take no user pointer, so what they need sits in file-level variables, which
 * catchXFailures fills before installing them.
 */
#include "XFailures.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* programName = "";
volatile sig_atomic_t* stopFlag = nullptr;
std::function<void()> lastWordsBeforeTheEnd;

[[noreturn]] void endAfterLastWords() {
  // Taken out first: the last words run once, even if they fail.
  const std::function<void()> lastWords = std::move(lastWordsBeforeTheEnd);
  // A moved-from std::function may still hold something; clearing it keeps a failure during the
  // last words from running them again.
  lastWordsBeforeTheEnd = nullptr;
  if (lastWords) lastWords();
  std::exit(1);
}

int onError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    *stopFlag = 1;
    // Xlib carries on after this return, so the program runs until it next checks the flag.
    return 0;
  }
  char text[256];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "%s: X error: %s (request %d)\n", programName, text, error->request_code);
  endAfterLastWords();
}

int onConnectionLost(Display* display) {
  std::fprintf(stderr, "%s: the connection to the X server %s is lost\n", programName,
               DisplayString(display));
  endAfterLastWords();
}

}  // namespace

void catchXFailures(const char* program, volatile sig_atomic_t& stop) {
  programName = program;
  stopFlag = &stop;
  XSetErrorHandler(onError);
  XSetIOErrorHandler(onConnectionLost);
}

void setLastWords(std::function<void()> lastWords) {
  lastWordsBeforeTheEnd = std::move(lastWords);
}
