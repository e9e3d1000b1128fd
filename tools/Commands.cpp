/*
 * Carries out the tool's commands on a scene that is either built from defaults or loaded from a
 * file. simulate and run step the scene and save it, convert saves it unstepped, and info prints
 * its fields. render and record turn it into pictures, or only throw when TOLP_NO_PICTURES is
 * defined. parseSize and parseWhole check argument text and report bad input as
 * std::invalid_argument. bench times the steps alone and saves nothing.
 */
#include "Commands.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <thread>

#ifndef TOLP_NO_PICTURES
#include "ImageWriters.h"
#endif
#include "Progress.h"
#include "RuleTemplates.h"
#include "TolpDefaults.h"

namespace {

void stepWithProgress(StandaloneScene& scene, int64_t steps, const char* label) {
  Progress progress(label, steps);
  for (int64_t i = 0; i < steps; ++i) {
    scene.admin.step();
    // Reports on every 64th step only, to keep the cost of progress output out of most steps; the
    // call after the loop reports the full count.
    if ((i & 63) == 0) progress.update(i);
  }
  progress.update(steps);
}

// Title bytes are raw bytes of some code page: show printable ASCII, escape the rest.
std::string printable(const char* text) {
  std::string shown;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    // The backslash is escaped too, as \x5C, so that an escape in the output cannot be confused
    // with the same characters in the title.
    if (*c >= 0x20 && *c < 0x7F && *c != '\\') {
      shown += static_cast<char>(*c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", *c);
      shown += escaped;
    }
  }
  return shown;
}

const char* onOff(int32_t flag) {
  return flag != 0 ? "on" : "off";
}

// Keeps text that is no number apart from a number beyond 64 bits, so that parseSize can give each
// its own message.
enum class Whole { Ok, NotANumber, OutOfRange };

// Decimal digits with an optional leading minus and nothing else.
Whole readWhole(const std::string& text, int64_t& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first == last || *first == '+') return Whole::NotANumber;
  const std::from_chars_result result = std::from_chars(first, last, value);
  if (result.ec == std::errc::result_out_of_range) return Whole::OutOfRange;
  // from_chars stops at the first character it cannot use, so "12a" parses as 12 and is caught by
  // the end pointer.
  return result.ec == std::errc() && result.ptr == last ? Whole::Ok : Whole::NotANumber;
}

}  // namespace

int64_t parseWhole(const std::string& text, int64_t min, int64_t max) {
  int64_t value = 0;
  if (readWhole(text, value) != Whole::Ok || value < min || value > max)
    throw std::invalid_argument("must be a whole number from " + std::to_string(min) + " to " +
                                std::to_string(max));
  return value;
}

GridSize parseSize(const std::string& text) {
  const std::invalid_argument badForm("size must look like WIDTHxHEIGHT, for example 240x260");
  const size_t x = text.find_first_of("xX");
  // Only the first x splits the text: "1x2x3" leaves "2x3" as the height, which is then refused as
  // no number.
  if (x == std::string::npos) throw badForm;
  int64_t width = 0, height = 0;
  const Whole readWidth = readWhole(text.substr(0, x), width),
              readHeight = readWhole(text.substr(x + 1), height);
  if (readWidth == Whole::NotANumber || readHeight == Whole::NotANumber) throw badForm;
  // A side too large to read is positive too: only its size is wrong.
  if ((readWidth == Whole::Ok && width <= 0) || (readHeight == Whole::Ok && height <= 0))
    throw std::invalid_argument("width and height must be positive");
  // Dividing avoids a product that could overflow, and height is known to be at least 1 by the
  // time it is the divisor. With 16777216 cells, 4096x4096 passes as 16777216 / 4096 = 4096, while
  // 4097x4096 fails. What passes also fits the int32_t casts below.
  if (readWidth != Whole::Ok || readHeight != Whole::Ok || width > TolpAdmin::kMaxCells / height)
    throw std::invalid_argument("a grid may hold at most 16777216 cells");
  return {static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

void simulate(GridSize size, int64_t steps, int32_t speed, const std::string& output) {
  auto scene = makeDefaultScene(size);
  scene->admin.speed = speed;
  // Comes before the stepping, so that a scene or output it refuses does not cost a long run
  // first.
  requireSavable(*scene, output);
  stepWithProgress(*scene, steps, "simulate");
  saveScene(*scene, output);
}

void run(const std::string& input, int64_t steps, const std::string& output) {
  auto scene = loadScene(input);
  requireSavable(*scene, output);
  stepWithProgress(*scene, steps, "run");
  saveScene(*scene, output);
}

void convert(const std::string& input, const std::string& output) {
  saveScene(*loadScene(input), output);
}

void info(const std::string& input) {
  auto scene = loadScene(input);
  const TolpAdmin& a = scene->admin;
  std::printf("file          %s\n", inputName(input).c_str());
  std::printf("version       %c\n", scene->version());
  std::printf("size          %d x %d cells\n", a.width, a.height);
  std::printf("pen width     %d\n", a.penWidth);
  std::printf("eraser width  %d\n", a.eraserWidth);
  std::printf("auto holes    %s\n", onOff(a.openHole));
  std::printf("user drawing  %s\n", onOff(a.drawing));
  std::printf("barrier row   %d\n", a.wallRow);
  std::printf("hole cycle    timer %d, openings left until a wide one %d\n", a.holeTimer, a.holeCountdown);
  std::printf("speed         %u ms between steps\n", static_cast<uint32_t>(a.speed));
  std::printf("title         \"%s\"\n", printable(a.getTitle()).c_str());
  std::printf("extra info    \"%s\"\n", printable(a.getExtraInfo()).c_str());

  int64_t byType[16] = {};
  // Bits 24 to 27 of a grain hold its type, so 0x03000010 counts as type 3; the mask keeps the
  // index within the 16 counters.
  for (int32_t i = 0; i < a.grainCount; ++i) ++byType[(a.grains[i] >> 24) & 15];
  std::printf("grains        %d\n", a.grainCount);
  for (int type = 0; type < 16; ++type)
    if (byType[type] != 0) std::printf("  type %-2d     %lld\n", type, static_cast<long long>(byType[type]));

  // Every type starts with template 0, so only the types in use and the ones given other rules matter.
  std::printf("move tables   of the types present or not on template 0\n");
  for (int type = 0; type < 16; ++type) {
    const int rules = ruleTemplateOfTable(a.moves[type]);
    // A type without grains is still listed when its table is another template or, with a negative
    // result, matches none.
    if (byType[type] == 0 && rules == 0) continue;
    if (rules < 0)
      std::printf("  type %-2d     own table\n", type);
    else
      std::printf("  type %-2d     template %d\n", type, rules);
  }
}

#ifdef TOLP_NO_PICTURES

void render(const std::string&, const std::string& output, int32_t) {
  throw ToolError(output + ": this build of tolp cannot write pictures");
}

void record(const SceneSource&, int64_t, int64_t, int32_t, const std::string& output) {
  throw ToolError(output + ": this build of tolp cannot write pictures");
}

#else

void render(const std::string& input, const std::string& output, int32_t scale) {
  auto scene = loadScene(input);
  writePng(output, scene->admin, scale);
}

void record(const SceneSource& source, int64_t steps, int64_t every, int32_t scale,
            const std::string& output) {
  auto scene = openScene(source);
  TolpAdmin& a = scene->admin;
  // The scene's own pace, the default scene's when it asks for none; at least 2 hundredths, as viewers
  // slow down faster frames.
  const uint64_t interval = a.speed == 0 ? kDefaultSpeed : static_cast<uint32_t>(a.speed);
  // Milliseconds times steps per frame, divided by 10, gives hundredths: 15 ms with every = 4
  // gives 6, and 5 ms with every = 1 gives 0, raised to 2. The upper bound is what the GIF's
  // 16-bit delay field can hold.
  const uint64_t delay = std::min<uint64_t>(65535, std::max<uint64_t>(2, interval * every / 10));
  GifRecorder gif(output, a, scale, static_cast<int32_t>(delay));
  // The unstepped scene is the first frame, so 100 steps with every = 30 give 4 frames and the
  // last 10 steps show in none. every must not be 0, as it is a divisor below.
  gif.addFrame(a);
  Progress progress("record", steps);
  for (int64_t i = 1; i <= steps; ++i) {
    a.step();
    if (i % every == 0) gif.addFrame(a);
    if ((i & 63) == 0) progress.update(i);
  }
  progress.update(steps);
  gif.finish();
}

#endif

void bench(GridSize size, int64_t steps, int32_t paceMilliseconds) {
  auto scene = makeDefaultScene(size);
  const int64_t grains = scene->admin.grainCount;
  Progress progress("bench", steps);
  const auto pace = std::chrono::milliseconds(paceMilliseconds);
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t processorAtStart = std::clock();
  std::clock_t processorAsleep = 0;  // of the pace's sleeps, which are no step's
  for (int64_t i = 0; i < steps; ++i) {
    if (pace.count() > 0) {
      const std::clock_t before = std::clock();
      // Wake times are counted from the start, not from the previous step, so one slow step does
      // not shift the later ones; when behind schedule the sleep returns at once.
      std::this_thread::sleep_until(start + pace * i);
      processorAsleep += std::clock() - before;
    }
    scene->admin.step();
    if ((i & 63) == 0) progress.update(i);
  }
  const double processorSeconds =
      static_cast<double>(std::clock() - processorAtStart - processorAsleep) / CLOCKS_PER_SEC;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  progress.update(steps);
  const double grainSteps = static_cast<double>(grains) * static_cast<double>(steps);
  std::printf("size              %d x %d cells, %lld grains\n", size.width, size.height,
              static_cast<long long>(grains));
  std::printf("steps             %lld in %.3f s\n", static_cast<long long>(steps), seconds);
  std::printf("processor a step  %.3f ms\n", processorSeconds * 1e3 / static_cast<double>(steps));
  if (pace.count() > 0) {
    std::printf("pace              a step every %d ms\n", paceMilliseconds);
    // With a pace the elapsed time includes the sleeps, so the rates below would describe the pace
    // and not the work.
    return;
  }
  std::printf("steps per second  %.1f\n", seconds > 0 ? static_cast<double>(steps) / seconds : 0.0);
  // 2 s for 1000 steps of 10000 grains is 2e9 / 1e7 = 200 ns; a scene without grains prints 0.
  std::printf("ns per grain-step %.3f\n", grainSteps > 0 ? seconds * 1e9 / grainSteps : 0.0);
}
