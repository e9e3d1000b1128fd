// tolp: make, inspect, run and picture grain scenes from the command line.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <functional>

#include "Commands.h"
#include "ToolScene.h"

namespace {

constexpr int kFailure = 1;
constexpr int kUsage = 2;

// CLI11 validator for WIDTHxHEIGHT.
struct SizeValidator : CLI::Validator {
  SizeValidator() : CLI::Validator("WxH") {
    func_ = [](std::string& text) -> std::string {
      try {
        parseSize(text);
        return {};
      } catch (const std::invalid_argument& e) {
        return e.what();
      }
    };
  }
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"tolp: make, inspect, run and picture falling-grain scenes (.tolp files)", "tolp"};
  app.require_subcommand(1);
  // The same command line on every system: "/path" is a file name, not an option.
  app.allow_windows_style_options(false);
  app.set_help_all_flag("--help-all", "Show help for every command");
  const SizeValidator validSize;
  std::function<void()> action;

  std::string input, output, sizeText;
  int64_t steps = 0, every = 1;
  int32_t scale = 1;

  auto addSteps = [&](CLI::App* command, bool required, int64_t fallback) {
    steps = fallback;
    auto* option = command->add_option("--steps", steps, "Number of steps")->check(CLI::NonNegativeNumber);
    if (required) option->required();
  };
  auto addOutput = [&](CLI::App* command, const char* what) {
    command->add_option("-o,--output", output, what)->required();
  };

  CLI::App* simulateCommand = app.add_subcommand("simulate", "Build the default scene, step it, save it");
  simulateCommand->add_option("--size", sizeText, "Grid size WIDTHxHEIGHT")->required()->check(validSize);
  addSteps(simulateCommand, true, 0);
  addOutput(simulateCommand, "Scene file to write");
  simulateCommand->callback([&] { action = [&] { simulate(parseSize(sizeText), steps, output); }; });

  CLI::App* runCommand = app.add_subcommand("run", "Load a scene, step it, save it");
  runCommand->add_option("input", input, "Scene file to read")->required();
  addSteps(runCommand, true, 0);
  addOutput(runCommand, "Scene file to write");
  runCommand->callback([&] { action = [&] { run(input, steps, output); }; });

  CLI::App* convertCommand = app.add_subcommand("convert", "Save a scene (version 3 or 4) as version 4");
  convertCommand->add_option("input", input, "Scene file to read")->required();
  convertCommand->add_option("output", output, "Scene file to write")->required();
  convertCommand->callback([&] { action = [&] { convert(input, output); }; });

  CLI::App* infoCommand = app.add_subcommand("info", "Describe a scene file");
  infoCommand->add_option("input", input, "Scene file to read")->required();
  infoCommand->callback([&] { action = [&] { info(input); }; });

  CLI::App* renderCommand = app.add_subcommand("render", "Draw a scene into a PNG picture");
  renderCommand->add_option("input", input, "Scene file to read")->required();
  addOutput(renderCommand, "PNG file to write");
  renderCommand->add_option("--scale", scale, "Pixels per cell")->check(CLI::Range(1, 64));
  renderCommand->callback([&] { action = [&] { render(input, output, scale); }; });

  CLI::App* recordCommand = app.add_subcommand("record", "Record a scene running into an animated GIF");
  auto* recordInput = recordCommand->add_option("input", input, "Scene file to read");
  auto* recordSize =
      recordCommand->add_option("--size", sizeText, "Use the default scene of this size instead")
          ->check(validSize);
  recordInput->excludes(recordSize);
  addSteps(recordCommand, true, 0);
  recordCommand->add_option("--every", every, "Steps between frames")
      ->check(CLI::Range(int64_t{1}, INT64_MAX));
  recordCommand->add_option("--scale", scale, "Pixels per cell")->check(CLI::Range(1, 64));
  addOutput(recordCommand, "GIF file to write");
  recordCommand->callback([&] {
    if (input.empty() && sizeText.empty()) throw CLI::RequiredError("a scene file or --size");
    action = [&] {
      std::optional<GridSize> size;
      if (!sizeText.empty()) size = parseSize(sizeText);
      record(input, size, steps, every, scale, output);
    };
  });

  CLI::App* benchCommand = app.add_subcommand("bench", "Time the step on the default scene");
  std::string benchSize = "240x260";
  benchCommand->add_option("--size", benchSize, "Grid size WIDTHxHEIGHT")
      ->capture_default_str()
      ->check(validSize);
  benchCommand->add_option("--steps", steps, "Number of steps (default 2000)")->check(CLI::PositiveNumber);
  benchCommand->callback([&] {
    if (steps == 0) steps = 2000;
    action = [&] { bench(parseSize(benchSize), steps); };
  });

  if (argc > 1 && argv[1][0] != '-') {
    bool known = false;
    for (const CLI::App* command : app.get_subcommands({})) known = known || command->get_name() == argv[1];
    if (!known) {
      std::fprintf(stderr, "tolp: unknown command '%s'\nRun 'tolp --help' for usage.\n", argv[1]);
      return kUsage;
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "tolp: %s\n", e.what());
    std::fprintf(stderr, "Run 'tolp --help' for usage.\n");
    return kUsage;
  }

  try {
    action();
  } catch (const ToolError& e) {
    std::fprintf(stderr, "tolp: %s\n", e.what());
    return kFailure;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "tolp: out of memory\n");
    return kFailure;
  }
  return 0;
}
