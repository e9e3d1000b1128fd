/*
 * Turns the arguments into a HackOptions, starting from the defaults of the struct and overwriting
 * a field for each option met. Two tables drive the loop: flags that stand alone, and options that
 * take the next argument as their value. Each name leads to a lambda that writes into the result,
 * with numbers checked by parseInteger and sizes by parseSize. The first argument that does not
 * fit throws UsageError, so a caller gets a complete result or none.
 */
#include "HackOptions.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

namespace {

// Both limits are inclusive. Base 0 lets strtoll read hexadecimal and octal as well: 0x1f is 31
// and 010 is 8.
int64_t parseInteger(const std::string& option, const std::string& text, int64_t low, int64_t high) {
  // strtoll sets errno on overflow but never clears it, so an old error would look like a new one.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 0);
  // Empty text needs its own test: strtoll returns 0 for it with end at the terminator, just as
  // after a good number. For 12ab, end stops at the a.
  if (text.empty() || *end != '\0' || errno != 0 || value < low || value > high)
    throw UsageError(option + ": '" + text + "' is not a number from " + std::to_string(low) + " to " +
                     std::to_string(high));
  return value;
}

TolpGridSize parseSize(const std::string& option, const std::string& text) {
  // The first x splits, so 240x260 gives 240 and 260. A hexadecimal width is not possible: 0x10x20
  // splits after the 0, which the lower limit of 1 refuses.
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) throw UsageError(option + ": '" + text + "' is not WIDTHxHEIGHT");
  const auto width = parseInteger(option, text.substr(0, x), 1, TolpAdmin::kMaxCells);
  const auto height = parseInteger(option, text.substr(x + 1), 1, TolpAdmin::kMaxCells);
  return {static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

}  // namespace

// The defaults in parentheses are plain text; change them together with the initial values in
// HackOptions.
const char* const kHackUsage =
    "usage: tolpsaver [options]\n"
    "A falling-grain hourglass as a display hack.\n"
    "  -window-id ID   draw into window ID (else $XSCREENSAVER_WINDOW, else -root, else a window of its "
    "own)\n"
    "  -root           draw on the screen\n"
    "  -file PATH      a scene file (.tolp); repeat for a list to pick from at random\n"
    "  -size WxH       size of the default scene in cells (240x260)\n"
    "  -speed MS       least milliseconds between two steps of the default scene (20)\n"
    "  -wander, -no-wander   move the picture to a random place now and then (on)\n"
    "  -interval S     seconds between two moves; 0 never (20)\n"
    "  -save           write the scene back to its file when ended\n"
    "  -zoom K         each cell K x K pixels; 0 from the screen's DPI (0)\n"
    "  -fps            show frames per second on the picture and on standard error\n"
    "  -steps N        stop stepping after N steps and keep showing the scene\n"
    "  -display NAME   the X display\n"
    "  -help, -h       show this and exit\n"
    "  -version        show the version and exit\n";

// Options apply in order, so the last of -wander and -no-wander wins, while each -file adds to the
// list.
HackOptions parseHackOptions(const std::vector<std::string>& arguments) {
  HackOptions o;
  using Flag = std::function<void()>;
  using Valued = std::function<void(const std::string& option, const std::string& value)>;
  const std::map<std::string, Flag> flags = {
      {"root", [&] { o.root = true; }},     {"fps", [&] { o.showFps = true; }},
      {"wander", [&] { o.wander = true; }}, {"no-wander", [&] { o.wander = false; }},
      {"save", [&] { o.save = true; }},     {"help", [&] { o.help = true; }},
      {"h", [&] { o.help = true; }},       {"version", [&] { o.version = true; }},
  };
  const std::map<std::string, Valued> valued = {
      {"window-id",
       [&](auto& option, auto& v) {
         // Hexadecimal IDs are accepted here through parseInteger; 0 is refused, as it names no
         // window in X.
         o.windowId = static_cast<Window>(parseInteger(option, v, 1, UINT32_MAX));
       }},
      {"file", [&](auto&, auto& v) { o.files.push_back(v); }},
      {"size", [&](auto& option, auto& v) { o.size = parseSize(option, v); }},
      {"speed",
       [&](auto& option, auto& v) { o.speed = static_cast<int32_t>(parseInteger(option, v, 0, 32767)); }},
      {"interval", [&](auto& option,
                       auto& v) { o.interval = static_cast<int32_t>(parseInteger(option, v, 0, 2000000)); }},
      {"zoom", [&](auto& option, auto& v) { o.zoom = static_cast<int32_t>(parseInteger(option, v, 0, 64)); }},
      {"steps", [&](auto& option, auto& v) { o.steps = parseInteger(option, v, 0, INT64_MAX); }},
      {"display", [&](auto&, auto& v) { o.display = v; }},
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Searching from position 0 backwards matches only a prefix. Two dashes are tested first,
    // since one dash would match them too: --fps gives 2, -fps 1 and fps 0.
    const size_t dashes = argument.rfind("--", 0) == 0 ? 2 : argument.rfind('-', 0) == 0 ? 1 : 0;
    const std::string name = argument.substr(dashes);
    // A lone dash or pair of dashes leaves an empty name and is refused as well.
    if (dashes == 0 || name.empty()) throw UsageError("unexpected argument '" + argument + "'");
    if (auto flag = flags.find(name); flag != flags.end()) {
      flag->second();
    } else if (auto option = valued.find(name); option != valued.end()) {
      if (i + 1 == arguments.size()) throw UsageError(argument + " needs a value");
      // The increment consumes the value, so it is never read as an option, even if it begins with
      // a dash.
      option->second(argument, arguments[++i]);
    } else {
      throw UsageError("unknown option '" + argument + "'");
    }
  }
  return o;
}
