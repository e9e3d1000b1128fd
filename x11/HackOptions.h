// The command line of tolpsaver, in the single-dash style of display hacks.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TolpDefaults.h"
#include "TolpGridSize.h"

struct HackOptions {
  std::optional<Window> windowId;  // -window-id ID: draw into that window
  bool root = false;               // -root: the screen (or the daemon's window)
  bool showFps = false;            // -fps
  std::vector<std::string> files;  // -file PATH, repeatable: one is picked at random
  TolpGridSize size{kDefaultSceneWidth, kDefaultSceneHeight};  // -size WxH: the default scene, in cells
  int32_t speed = kDefaultSpeed;                               // -speed MS: least milliseconds between steps
  bool wander = true;                                          // -wander / -no-wander
  int32_t interval = kDefaultWanderSeconds;                    // -interval S: seconds between moves; 0 never
  bool save = false;             // -save: write the scene back to its file at the end
  int32_t zoom = 0;              // -zoom K: pixels a cell side; 0 from the screen's DPI
  std::optional<int64_t> steps;  // -steps N: stop stepping after N steps (a still)
  std::string display;           // -display NAME
  bool help = false;             // -help
  bool version = false;          // -version
};

// Thrown with a one-line message for a command line that does not parse.
struct UsageError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// Options may also be written with two dashes. Throws UsageError.
HackOptions parseHackOptions(const std::vector<std::string>& arguments);

extern const char* const kHackUsage;
