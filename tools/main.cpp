// tolp: make, inspect, run and picture grain scenes from the command line.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <functional>
#include <memory>

#include "Commands.h"
#include "Play.h"
#include "TolpDefaults.h"
#include "ToolScene.h"
#include "TolpVersion.h"
#include "Utf8Arguments.h"

namespace {

// Exit status when the command itself or its output fails.
constexpr int kFailure = 1;
// Exit status when the command line is refused, before any command has run.
constexpr int kUsage = 2;

// What the chosen command will do once the whole command line has parsed.
using Action = std::function<void()>;

// CLI11 validator for WIDTHxHEIGHT.
struct SizeValidator : CLI::Validator {
  // CLI11 takes an empty result as a pass and other text as the error to report, so the
  // exception's message becomes the usage error. The text is only checked here; the commands parse
  // it again when they run.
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

// CLI11 validator for a whole number from min to max, checked on the text
// itself, so that nothing too large wraps around or is cut short.
struct WholeNumber : CLI::Validator {
  WholeNumber(int64_t min, int64_t max) : CLI::Validator("INT") {
    // The limits are captured by value because the check runs during parsing, long after this
    // constructor has returned.
    func_ = [min, max](std::string& text) -> std::string {
      try {
        parseWhole(text, min, max);
        return {};
      } catch (const std::invalid_argument& e) {
        return e.what();
      }
    };
  }
};

// CLI11 keeps the reference and writes through it while parsing, so the variable must outlive this
// call; the same holds for the helpers below.
void addSteps(CLI::App* command, int64_t& steps) {
  command->add_option("--steps", steps, "Number of steps")->required()->check(WholeNumber(0, INT64_MAX));
}

void addOutput(CLI::App* command, std::string& output, const char* what) {
  command->add_option("-o,--output", output, what)->required();
}

// Not required: without the option, scale keeps the value its command's Options gave it.
void addScale(CLI::App* command, int32_t& scale) {
  command->add_option("--scale", scale, "Pixels per cell")->check(WholeNumber(1, 64));
}

// A scene file, or --size for the default scene of that size instead: how
// record and play are given their scene.
struct SceneChoice {
  std::string input, sizeText;

  // Lets a command with no default scene, such as record, refuse when neither was given.
  bool empty() const { return input.empty() && sizeText.empty(); }
  // The choice made; neither given means the default scene of `otherwise`.
  SceneSource source(std::optional<GridSize> otherwise = std::nullopt) const {
    // A size decides alone, since openScene does not look at the input name once a size is set.
    if (!sizeText.empty()) return {input, parseSize(sizeText)};
    // With a file named, the size must stay unset, or openScene would build a default scene
    // instead of loading the file. With neither given, play passes a size here and record has
    // already refused.
    return {input, input.empty() ? otherwise : std::nullopt};
  }
};

void addSceneChoice(CLI::App* command, SceneChoice& choice) {
  auto* input = command->add_option("input", choice.input, "Scene file to read");
  auto* size = command->add_option("--size", choice.sizeText, "Use the default scene of this size instead")
                   ->check(SizeValidator());
  // Registers the exclusion for both options, so giving the two together is a usage error
  // whichever comes first.
  input->excludes(size);
}

// Each command keeps its options in a struct of its own, owned by its callback,
// so that no two commands share a variable.
void addSimulateCommand(CLI::App& app, Action& action) {
  struct Options {
    std::string sizeText, output;
    int64_t steps = 0;
    int32_t speed = kDefaultSpeed;
  };
  // Parsing happens after this function has returned, so the options live on the heap. The
  // callback holds one share and the stored action another.
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("simulate", "Build the default scene, step it, save it");
  command->add_option("--size", options->sizeText, "Grid size WIDTHxHEIGHT")
      ->required()
      ->check(SizeValidator());
  addSteps(command, options->steps);
  // The largest pace a scene file keeps: its field is 16 bits, signed.
  command->add_option("--speed", options->speed, "Least milliseconds between two steps, stored in the file")
      ->capture_default_str()
      ->check(WholeNumber(0, 32767));
  addOutput(command, options->output, "Scene file to write");
  // Parsing only stores the work; main runs it later. The callback refers to main's own action,
  // which must therefore outlive the parse.
  command->callback([options, &action] {
    action = [options] {
      // The validator has already accepted this same text. That matters because main does not
      // catch the std::invalid_argument that parseSize throws on a bad size.
      simulate(parseSize(options->sizeText), options->steps, options->speed, options->output);
    };
  });
}

void addRunCommand(CLI::App& app, Action& action) {
  struct Options {
    std::string input, output;
    int64_t steps = 0;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("run", "Load a scene, step it, save it");
  command->add_option("input", options->input, "Scene file to read")->required();
  addSteps(command, options->steps);
  addOutput(command, options->output, "Scene file to write");
  command->callback(
      [options, &action] { action = [options] { run(options->input, options->steps, options->output); }; });
}

void addConvertCommand(CLI::App& app, Action& action) {
  struct Options {
    std::string input, output;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("convert", "Save a scene (version 3 or 4) as version 4");
  command->add_option("input", options->input, "Scene file to read")->required();
  // Positional arguments are filled in the order they are added, so the input must be added before
  // the output.
  command->add_option("output", options->output, "Scene file to write")->required();
  command->callback([options, &action] { action = [options] { convert(options->input, options->output); }; });
}

void addInfoCommand(CLI::App& app, Action& action) {
  struct Options {
    std::string input;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("info", "Describe a scene file");
  command->add_option("input", options->input, "Scene file to read")->required();
  command->callback([options, &action] { action = [options] { info(options->input); }; });
}

void addRenderCommand(CLI::App& app, Action& action) {
  struct Options {
    std::string input, output;
    int32_t scale = 1;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("render", "Draw a scene into a PNG picture");
  command->add_option("input", options->input, "Scene file to read")->required();
  addOutput(command, options->output, "PNG file to write");
  addScale(command, options->scale);
  command->callback([options, &action] {
    action = [options] { render(options->input, options->output, options->scale); };
  });
}

void addRecordCommand(CLI::App& app, Action& action) {
  struct Options {
    SceneChoice scene;
    std::string output;
    int64_t steps = 0, every = 1;
    int32_t scale = 1;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("record", "Record a scene running into an animated GIF");
  addSceneChoice(command, options->scene);
  addSteps(command, options->steps);
  // At least 1, so that there is always a step between two frames.
  command->add_option("--every", options->every, "Steps between frames")->check(WholeNumber(1, INT64_MAX));
  addScale(command, options->scale);
  addOutput(command, options->output, "GIF file to write");
  command->callback([options, &action] {
    // Neither option can be marked as required, since either one will do, so the rule is checked
    // here. The callback runs inside app.parse, so this reaches main's ParseError handler and ends
    // with the usage status.
    if (options->scene.empty()) throw CLI::RequiredError("a scene file or --size");
    action = [options] {
      record(options->scene.source(), options->steps, options->every, options->scale, options->output);
    };
  });
}

void addBenchCommand(CLI::App& app, Action& action) {
  struct Options {
    // The default is kept as text so that it takes the same way through parseSize as a size given
    // by the user, and so that the help can show it.
    std::string sizeText = std::to_string(kDefaultSceneWidth) + "x" + std::to_string(kDefaultSceneHeight);
    int64_t steps = 2000;
    int32_t pace = 0;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand("bench", "Time the step on the default scene");
  command->add_option("--size", options->sizeText, "Grid size WIDTHxHEIGHT")
      ->capture_default_str()
      ->check(SizeValidator());
  command->add_option("--steps", options->steps, "Number of steps")
      ->capture_default_str()
      ->check(WholeNumber(1, INT64_MAX));
  command->add_option("--pace", options->pace, "Milliseconds between steps, as a saver paces them (0: none)")
      ->capture_default_str()
      ->check(WholeNumber(0, 1000));
  command->callback([options, &action] {
    action = [options] { bench(parseSize(options->sizeText), options->steps, options->pace); };
  });
}

void addPlayCommand(CLI::App& app, Action& action) {
  struct Options {
    SceneChoice scene;
    std::string output;
    int32_t zoom = 2;
  };
  auto options = std::make_shared<Options>();
  CLI::App* command = app.add_subcommand(
      "play",
      "Run a scene in a window: Space pauses, '.' steps, Esc or q ends; left button draws, right erases");
  addSceneChoice(command, options->scene);
  command->add_option("--zoom", options->zoom, "Pixels a cell side")
      ->capture_default_str()
      ->check(WholeNumber(1, 64));
  // Optional, unlike the other commands' output: left empty, play neither checks for a writable
  // file nor saves.
  command->add_option("-o,--output", options->output, "Scene file to write when the window closes");
  command->callback([options, &action] {
    action = [options] {
      // This size counts only when neither a file nor --size was given, so a plain "tolp play"
      // opens a default scene.
      play(options->scene.source(GridSize{kDefaultSceneWidth, kDefaultSceneHeight}), options->zoom,
           options->output);
    };
  });
}

// Every write to standard output went through stdio: its error flag, and
// the flush of what is still buffered, tell whether all of it arrived.
int checkedStandardOutput(int status) {
  // Both are needed: the flush covers what is still buffered, while the error flag remembers a
  // write that failed earlier.
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return status;
  std::fprintf(stderr, "tolp: %s: cannot write\n", outputName("-").c_str());
  // A failure already found keeps its own status; only a success is turned into a failure.
  return status == 0 ? kFailure : status;
}

bool isKnownCommand(const CLI::App& app, const char* name) {
  // The empty filter asks for every subcommand added. The overload without an argument would give
  // only those already parsed, and none are at this point.
  for (const CLI::App* command : app.get_subcommands({}))
    if (command->get_name() == name) return true;
  return false;
}

}  // namespace

int main(int systemArgc, char** systemArgv) {
  std::vector<std::string> arguments = utf8Arguments(systemArgc, systemArgv);
  std::vector<char*> argumentPointers;
  // These pointers reach into the strings of arguments, which must not grow or change from here
  // on, or they would dangle. No null pointer closes the array, so its readers must go by argc.
  for (std::string& argument : arguments) argumentPointers.push_back(&argument[0]);
  const int argc = static_cast<int>(argumentPointers.size());
  char** argv = argumentPointers.data();

  CLI::App app{"tolp: make, inspect, run and picture falling-grain scenes (.tolp files)", "tolp"};
  // Exactly one command must be given. A parse that returns normally has thus run one command's
  // callback, which is what guarantees that action is set when it is called below.
  app.require_subcommand(1);
  // The same command line on every system: "/path" is a file name, not an option.
  app.allow_windows_style_options(false);
  app.set_help_all_flag("--help-all", "Show help for every command");
  app.set_version_flag("--version", "tolp " TOLP_VERSION "\n" TOLP_COPYRIGHT "\n" TOLP_LICENCE,
                       "Show the version and exit");

  Action action;
  addSimulateCommand(app, action);
  addRunCommand(app, action);
  addConvertCommand(app, action);
  addInfoCommand(app, action);
  addRenderCommand(app, action);
  addRecordCommand(app, action);
  addBenchCommand(app, action);
  addPlayCommand(app, action);

  // Answers a mistyped command with a message of its own before CLI11 sees it. It has to come
  // after the commands are added. A first argument starting with "-", or none at all, is left to
  // the parser.
  if (argc > 1 && argv[1][0] != '-' && !isKnownCommand(app, argv[1])) {
    std::fprintf(stderr, "tolp: unknown command '%s'\nRun 'tolp --help' for usage.\n", argv[1]);
    return kUsage;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // CLI11 reports a request for help or the version by throwing, and these types derive from
    // ParseError. Their handlers must come before that one, or "tolp --help" would end as a usage
    // error. app.exit prints the text, and the check then makes sure it arrived.
    return checkedStandardOutput(app.exit(e));
  } catch (const CLI::CallForAllHelp& e) {
    return checkedStandardOutput(app.exit(e));
  } catch (const CLI::CallForVersion& e) {
    return checkedStandardOutput(app.exit(e));
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "tolp: %s\n", e.what());
    std::fprintf(stderr, "Run 'tolp --help' for usage.\n");
    return kUsage;
  }

  try {
    // Outside the parsing block, so that a failure of the work gives status 1 and no usage hint.
    action();
  } catch (const ToolError& e) {
    std::fprintf(stderr, "tolp: %s\n", e.what());
    return kFailure;
  } catch (const std::bad_alloc&) {
    // saveScene throws this itself when a scene that fits a file cannot be encoded.
    std::fprintf(stderr, "tolp: out of memory\n");
    return kFailure;
  }
  // A command may have written its result to standard output, so success is only reported once
  // that is flushed.
  return checkedStandardOutput(0);
}
