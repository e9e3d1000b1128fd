// The tolp tool, run as a real process.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "SaverLook.h"
#include "StandaloneScene.h"
#include "TolpVersion.h"
#include "Tolpadmin.h"
#include "WholeFiles.h"

namespace fs = std::filesystem;

namespace {

// What one command line left behind: its exit status, or -1 if it did not exit normally, and the
// full text of both output streams.
struct Result {
  int status;
  std::string out, err;
};

// Gives each test a folder of its own, named after the process and the test, so that tests running
// side by side do not touch each other's files. Commands run through the shell, with their output
// captured in that same folder.
class Tool : public ::testing::Test {
protected:
  fs::path dir;

  void SetUp() override {
    dir = fs::temp_directory_path() / ("tolp-tool-test-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown may have left a folder of the same name, and its files
    // would upset the checks on what a command wrote.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string at(const std::string& name) const { return (dir / name).string(); }

  // The arguments reach the shell as they are, so it splits them at spaces and handles
  // redirections; paths put into them must not contain spaces.
  Result tolp(const std::string& arguments) const {
    return shell(std::string(TOLP_BINARY) + " " + arguments);
  }

  // A shell command line, where "tolp" in `pipeline` stands for the tool.
  Result shell(const std::string& pipeline) const {
    std::string command;
    // The name is replaced only at the start or after a space, which leaves file names alone. In
    // "cat /x/a.tolp | tolp info -" the first "tolp " follows a dot and is copied, while the
    // second follows a space and becomes the path of the binary.
    for (size_t i = 0; i < pipeline.size(); ++i)
      if (pipeline.compare(i, 5, "tolp ") == 0 && (i == 0 || pipeline[i - 1] == ' ')) {
        command += std::string(TOLP_BINARY) + " ";
        // With the loop's own increment this passes the five characters of "tolp ".
        i += 4;
      } else {
        command += pipeline[i];
      }
    // The parentheses make the redirections cover the whole pipeline instead of its last command.
    // A redirection inside them still wins for its own command, and the status is that of the last
    // command in the pipeline.
    const int raw =
        std::system(("(" + command + ") >" + at("stdout.txt") + " 2>" + at("stderr.txt")).c_str());
    // The texts are read into the result at once, because the next command overwrites both capture
    // files. Exit codes run from 0 to 255, so -1 cannot be mistaken for one.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readText(at("stdout.txt")), readText(at("stderr.txt"))};
  }

  // Names what the commands and the test itself made, without the two capture files. They are
  // sorted because a directory is listed in no particular order.
  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      if (name != "stdout.txt" && name != "stderr.txt") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// A scene loaded in this process, the way the tool would load it.
struct Loaded : StandaloneScene {
  // A constructor cannot use the ASSERT macros, which return from the function they are in, so a
  // failed load is recorded as a failure and the test carries on.
  explicit Loaded(const std::string& path) { EXPECT_TRUE(admin.loadFile(path.c_str())) << path; }
};

// The default scene made by the same calls as `tolp simulate`, in this process:
// the engine's scene, in the saver's look unless asked otherwise, at the
// saver's pace.
struct DefaultScene : StandaloneScene {
  DefaultScene(int32_t width, int32_t height, bool saverLook = true) {
    makeGrid(width, height);
    admin.penWidth = 2;
    admin.eraserWidth = 4;
    admin.drawing = 1;
    admin.speed = 20;
    admin.buildScene();
    if (saverLook) applySaverLook(admin.colours);
  }
};

// The generator's state is static, shared by the scenes of this process and carried on from one to
// the next. A scene that is to match the output of a newly started tool therefore needs a reset
// first, before it is built or stepped.
void resetGenerator() {
  TolpAdmin::randA = 257;
  TolpAdmin::randB = 1023;
}

TEST_F(Tool, SimulateIsTheEngineSceneInTheSaversLook) {
  ASSERT_EQ(tolp("simulate --size 112x192 --steps 300 -o " + at("sim.tolp")).status, 0);
  // The same calls in this process give the same file, byte for byte.
  resetGenerator();
  // The reset has to come before this line, since the constructor already builds the scene.
  DefaultScene fresh(112, 192);
  for (int i = 0; i < 300; ++i) fresh.admin.step();
  ASSERT_TRUE(fresh.admin.saveFile(at("here.tolp").c_str()));
  const std::string simulated = readText(at("sim.tolp"));
  EXPECT_EQ(simulated, readText(at("here.tolp")));

  // The look changes the colour table and nothing else.
  resetGenerator();
  DefaultScene plain(112, 192, false);
  for (int i = 0; i < 300; ++i) plain.admin.step();
  ASSERT_TRUE(plain.admin.saveFile(at("plain.tolp").c_str()));
  const std::string unlooked = readText(at("plain.tolp"));
  // The colour table takes 256 entries of 4 bytes, 1024 in all, so it fills bytes 37 to 1060 of
  // the file and the rest starts again at 1061.
  constexpr size_t kColoursAt = 37, kColoursEnd = kColoursAt + 1024;
  ASSERT_EQ(simulated.size(), unlooked.size());
  // The bytes before and after the table are compared separately, leaving the table as the one
  // place where the two files may differ.
  EXPECT_EQ(simulated.substr(0, kColoursAt), unlooked.substr(0, kColoursAt));
  EXPECT_EQ(simulated.substr(kColoursEnd), unlooked.substr(kColoursEnd));
  Loaded loaded(at("sim.tolp"));
  for (const LookColour& look : kSaverLook) {
    // Foreground colours are checked on background 5 (colour 0 has entry 0 only).
    const int entry = look.kind == LookColour::Background ? 16 * look.index
                      : look.index == 0                   ? 0
                                                          : 16 * 5 + look.index;
    EXPECT_EQ(loaded.admin.colours[entry], look.colour) << entry;
  }
}

TEST_F(Tool, SimulateStoresThePaceAskedFor) {
  struct Case {
    std::string option;
    int32_t speed;
  };
  // The empty option checks the default pace, and 32767 is the largest value the option takes;
  // 32768 is refused in the Errors test.
  for (const Case& c :
       {Case{"", 20}, Case{"--speed 0", 0}, Case{"--speed 35", 35}, Case{"--speed 32767", 32767}}) {
    ASSERT_EQ(tolp("simulate --size 40x36 --steps 1 " + c.option + " -o " + at("a.tolp")).status, 0)
        << c.option;
    EXPECT_EQ(Loaded(at("a.tolp")).admin.speed, c.speed) << c.option;
  }
  EXPECT_NE(tolp("simulate --help").out.find("--speed"), std::string::npos);
}

TEST_F(Tool, RunAndConvert) {
  ASSERT_EQ(tolp("simulate --size 64x48 --steps 5 -o " + at("a.tolp")).status, 0);
  ASSERT_EQ(tolp("run " + at("a.tolp") + " --steps 20 -o " + at("b.tolp")).status, 0);
  resetGenerator();  // a new process starts the generator afresh
  // Starts from the saved file and not from a new default scene, because `tolp run` knows no more
  // than the file tells it. The 20 steps then have to use the same random numbers as the tool's.
  Loaded scene(at("a.tolp"));
  for (int i = 0; i < 20; ++i) scene.admin.step();
  ASSERT_TRUE(scene.admin.saveFile(at("expected.tolp").c_str()));
  EXPECT_EQ(readText(at("b.tolp")), readText(at("expected.tolp")));

  // The input is already a version 4 file, so converting it must give back the same bytes.
  ASSERT_EQ(tolp("convert " + at("b.tolp") + " " + at("c.tolp")).status, 0);
  EXPECT_EQ(readText(at("c.tolp")), readText(at("b.tolp")));
}

TEST_F(Tool, Info) {
  ASSERT_EQ(tolp("simulate --size 112x192 --steps 0 -o " + at("a.tolp")).status, 0);
  const Result r = tolp("info " + at("a.tolp"));
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* line : {"version       4", "size          112 x 192 cells", "pen width     2",
                           "barrier row   24", "grains        2200", "type 12     825", "type 15     275"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
  const std::string defaultRules =
      "  type 1      template 1\n  type 2      template 2\n"
      "  type 3      template 3\n  type 4      template 4\n"
      "  type 12     template 0\n  type 13     template 0\n"
      "  type 14     template 3\n  type 15     template 3\n";
  // The heading and the rows are searched for as one string, so a row out of place or an extra one
  // between them fails the test.
  EXPECT_NE(r.out.find("move tables   of the types present or not on template 0\n" + defaultRules),
            std::string::npos)
      << r.out;
  // Compares the very end of the output, so a ninth row or a later section would be noticed.
  EXPECT_EQ(r.out.substr(r.out.size() - defaultRules.size()), defaultRules) << "nothing after the tables";

  // A type with one move changed has its own table; one with grains on template 0 is listed too.
  DefaultScene changed(112, 192);
  // One changed move is enough for type 7 to match no template any more, so it is reported with a
  // table of its own.
  changed.admin.setMove(7, 0, 0, 'L');
  // Type 9 is missing from the default listing although its table is template 0. A single grain
  // makes it present, and so listed.
  changed.admin.addGrain(9, 200);
  ASSERT_TRUE(changed.admin.saveFile(at("b.tolp").c_str()));
  const Result rb = tolp("info " + at("b.tolp"));
  ASSERT_EQ(rb.status, 0) << rb.err;
  for (const char* line : {"  type 7      own table\n", "  type 9      template 0\n"})
    EXPECT_NE(rb.out.find(line), std::string::npos) << line << "\n" << rb.out;
}

TEST_F(Tool, RenderMatchesTheGrid) {
  ASSERT_EQ(tolp("simulate --size 40x36 --steps 30 -o " + at("a.tolp")).status, 0);
  ASSERT_EQ(tolp("render " + at("a.tolp") + " --scale 3 -o " + at("a.png")).status, 0);
  Loaded scene(at("a.tolp"));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, at("a.png").c_str()));
  // The format is set between the two read calls: libpng then converts to 8-bit RGB whatever the
  // file holds, and PNG_IMAGE_SIZE below depends on it.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  // 40 x 36 cells at scale 3 make 120 x 108 pixels.
  ASSERT_EQ(image.width, 120u);
  ASSERT_EQ(image.height, 108u);
  for (uint32_t y = 0; y < image.height; ++y)
    for (uint32_t x = 0; x < image.width; ++x) {
      // Dividing by the scale leads from a pixel back to its cell: pixel (7, 4) belongs to column
      // 2 of row 1, which is cell 1 * 40 + 2 = 42. The cell's value is the index of its colour.
      const TColor c = scene.admin.colours[scene.grid()[(y / 3) * 40 + x / 3]];
      const uint8_t* p = &pixels[(y * image.width + x) * 3];
      // The colour value keeps red in its lowest byte, so 0x0000FF is pure red, and the pixel's
      // three bytes are joined in that order. The mask drops the top byte, which is no part of the
      // colour.
      ASSERT_EQ(p[0] | p[1] << 8 | p[2] << 16, static_cast<int>(c & 0xFFFFFF)) << x << "," << y;
    }
}

TEST_F(Tool, RecordFramesAreTheGrid) {
  ASSERT_EQ(tolp("record --size 48x40 --steps 12 --every 4 -o " + at("a.gif")).status, 0);
  int error = 0;
  GifFileType* gif = DGifOpenFileName(at("a.gif").c_str(), &error);
  ASSERT_NE(gif, nullptr);
  // Decodes the whole file into memory, which fills the image count, the saved images and their
  // extension blocks used below.
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  ASSERT_EQ(gif->ImageCount, 4) << "the first frame and one every four steps";
  EXPECT_EQ(gif->SWidth, 48);
  EXPECT_EQ(gif->SHeight, 40);

  resetGenerator();
  DefaultScene fresh(48, 40);
  for (int frame = 0; frame < 4; ++frame) {
    // Frame 0 shows the scene before its first step; the others follow after 4, 8 and 12 steps.
    if (frame > 0)
      for (int i = 0; i < 4; ++i) fresh.admin.step();
    const SavedImage& image = gif->SavedImages[frame];
    // The picture's raw indices are compared with the grid directly, since a cell's value is its
    // entry in the colour table. The colours themselves are checked after the loop.
    ASSERT_EQ(std::vector<uint8_t>(image.RasterBits, image.RasterBits + 48 * 40), fresh.grid()) << frame;
    GraphicsControlBlock control;
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, frame, &control), GIF_OK);
    // GIF counts delays in hundredths of a second: 4 * 20 ms = 80 ms, which is 8.
    EXPECT_EQ(control.DelayTime, 8) << "four steps of 20 ms";
  }
  for (int i = 0; i < 256; ++i) {
    const GifColorType& c = gif->SColorMap->Colors[i];
    EXPECT_EQ(c.Red | c.Green << 8 | c.Blue << 16, static_cast<int>(fresh.admin.colours[i] & 0xFFFFFF));
  }
  // Comes last because it also frees the images and the colour map read above.
  DGifCloseFile(gif, &error);
}

TEST_F(Tool, Bench) {
  const Result r = tolp("bench --size 112x192 --steps 20");
  ASSERT_EQ(r.status, 0) << r.err;
  // Timings differ from run to run, so the checks look for the grain count and the fixed wording
  // and leave the measured figures alone.
  EXPECT_NE(r.out.find("2200 grains"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ns per grain-step"), std::string::npos) << r.out;
  // Paced: the processor time of a step, which the measurement of a saver's share compares with.
  const Result paced = tolp("bench --size 112x192 --steps 3 --pace 5");
  ASSERT_EQ(paced.status, 0) << paced.err;
  EXPECT_NE(paced.out.find("a step every 5 ms"), std::string::npos) << paced.out;
  EXPECT_NE(paced.out.find("processor a step"), std::string::npos) << paced.out;
}

TEST_F(Tool, StandardInputAndOutput) {
  ASSERT_EQ(tolp("simulate --size 40x36 --steps 10 -o " + at("a.tolp")).status, 0);
  const std::string scene = readText(at("a.tolp"));

  Result r = tolp("simulate --size 40x36 --steps 10 -o -");
  ASSERT_EQ(r.status, 0) << r.err;
  // The scene must be the whole of standard output; a progress message mixed into it would spoil
  // the file for the next program.
  EXPECT_EQ(r.out, scene);

  // Read once: from a pipe, a second read would find nothing.
  r = shell("cat " + at("a.tolp") + " | tolp info -");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* line : {"file          standard input", "version       4", "size          40 x 36 cells"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;

  // Zero steps and a conversion change nothing, so the scene must come through three pipes as it
  // went in.
  r = shell("cat " + at("a.tolp") + " | tolp run - --steps 0 -o - | tolp convert - -");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, scene);

  r = shell("cat " + at("a.tolp") + " | tolp render - -o -");
  ASSERT_EQ(r.status, 0) << r.err;
  // The signature's first byte is not text, so it is written as a hex escape, which ends before
  // the P because P is no hex digit.
  EXPECT_EQ(r.out.compare(0, 4, "\x89PNG"), 0);

  // These five characters are the start of a scene file with nothing behind it. The status checked
  // is that of the tool, the last command in the pipeline.
  r = shell("printf TOLP4 | tolp info -");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tolp: standard input: not a valid scene file\n");
  // Also shows that "-" was taken as a stream and did not become a file of that name.
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"a.tolp"});
}

// Output that does not arrive is a failure, whatever wrote it.
TEST_F(Tool, StandardOutputThatCannotBeWrittenFails) {
  ASSERT_EQ(tolp("simulate --size 40x36 --steps 1 -o " + at("a.tolp")).status, 0);
  for (const std::string& arguments :
       {"info " + at("a.tolp"), std::string("bench --size 40x36 --steps 1"), std::string("--help"),
        std::string("simulate --help"), std::string("simulate --size 40x36 --steps 1 -o -")}) {
    // On Linux, writes to /dev/full fail as if the disk were full. This redirection replaces the
    // capture of standard output for the tool, while its error text is still collected.
    const Result r = shell("tolp " + arguments + " >/dev/full");
    EXPECT_EQ(r.status, 1) << arguments;
    EXPECT_NE(r.err.find("tolp: standard output: cannot write"), std::string::npos) << arguments << "\n"
                                                                                    << r.err;
  }
}

TEST_F(Tool, Errors) {
  // The unnamed stream is closed at the end of the statement, so the file is complete before a
  // command reads it.
  std::ofstream(at("junk.tolp")) << "TOLP4 but nothing after it";
  std::ofstream(at("keep.png")) << "precious";
  fs::create_directory(at("folder.tolp"));
  // A valid scene that is wide enough to fail later: at scale 64 its picture would be 20000 * 64 =
  // 1280000 pixels across, more than libpng accepts by default.
  ASSERT_EQ(tolp("simulate --size 20000x32 --steps 0 -o " + at("wide.tolp")).status, 0);
  // Status 2 goes with a command line that is refused, and 1 with work that could not be done. The
  // message is a part of the error text, not the whole of it.
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  // Some numbers are picked to look harmless if cut to 32 bits: 4294967306 would become 10 and
  // 4294967297 would become 1. 524288 x 32 is exactly 16777216 cells, which the grid limit allows,
  // so that case gets as far as the limit on a side in a scene file.
  const std::vector<Case> cases = {
      {"render " + at("missing.tolp") + " -o " + at("keep.png"), 1, "missing.tolp: cannot open file"},
      {"render " + at("junk.tolp") + " -o " + at("keep.png"), 1, "junk.tolp: not a valid scene file"},
      {"info " + at("junk.tolp"), 1, "junk.tolp: not a valid scene file"},
      {"convert " + at("missing.tolp") + " " + at("out.tolp"), 1, "missing.tolp: cannot open file"},
      {"simulate --size 0x5 --steps 1 -o " + at("out.tolp"), 2, "positive"},
      {"simulate --size abc --steps 1 -o " + at("out.tolp"), 2, "WIDTHxHEIGHT"},
      {"simulate --size 5000x5000 --steps 1 -o " + at("out.tolp"), 2, "16777216"},
      {"simulate --size 64x48 --steps -1 -o " + at("out.tolp"), 2, "steps"},
      // Numbers too large for their option are refused, not cut short.
      {"simulate --size 4294967306x10 --steps 1 -o " + at("out.tolp"), 2, "--size: a grid may hold"},
      {"simulate --size 10x99999999999999999999 --steps 1 -o " + at("out.tolp"), 2,
       "--size: a grid may hold"},
      {"simulate --size 64x48 --steps 99999999999999999999 -o " + at("out.tolp"), 2,
       "--steps: must be a whole"},
      {"simulate --size 64x48 --steps 12abc -o " + at("out.tolp"), 2, "--steps: must be a whole"},
      {"record --size 48x40 --steps 3 --every 99999999999999999999 -o " + at("out.gif"), 2, "--every: must"},
      {"render " + at("wide.tolp") + " --scale 4294967297 -o " + at("out.png"), 2, "--scale: must"},
      {"bench --steps 0", 2, "--steps: must be a whole number from 1"},
      {"bench --pace -1", 2, "--pace: must be a whole number from 0"},
      // What the output cannot hold is found before the steps are run.
      {"simulate --size 524288x32 --steps 2000 -o " + at("out.tolp"), 1,
       "out.tolp: a scene file holds at most 32767 cells a side, not 524288 x 32"},
      // libpng's own complaint comes in the tool's one line.
      {"render " + at("wide.tolp") + " --scale 64 -o " + at("keep.png"), 1,
       "keep.png: cannot make the picture: Invalid IHDR data"},
      {"simulate --size 64x48 --steps 1 -o " + at("no/such/dir/out.tolp"), 1,
       "out.tolp: cannot write file: its folder is missing"},
      {"simulate --size 64x48 --steps 1 -o " + at("keep.png/out.tolp"), 1,
       "out.tolp: cannot write file: its folder is missing"},
      {"run " + at("wide.tolp") + " --steps 1 -o " + at("folder.tolp"), 1,
       "folder.tolp: cannot write file: a folder, a device"},
      {"simulate --size 64x48 --steps 1 -o /dev/full", 1, "/dev/full: cannot write file: a folder, a device"},
      {"simulate --size 64x48 --steps 1 --speed 32768 -o " + at("out.tolp"), 2,
       "--speed: must be a whole number from 0 to 32767"},
      {"simulate --size 64x48 --steps 1 --speed -1 -o " + at("out.tolp"), 2, "--speed: must"},
      {"record --steps 1 -o " + at("out.gif"), 2, "--size"},
      {"frobnicate", 2, "frobnicate"},
      {"", 2, "subcommand"},
  };
  for (const Case& c : cases) {
    const Result r = tolp(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.arguments << "\n" << r.err;
    // One line for a failure; a usage error adds where to find help.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.status == 1 ? 1 : 2) << c.arguments << "\n"
                                                                                   << r.err;
  }
  // keep.png is named as the output of several failing cases, so its old text shows that no
  // failure emptied or replaced it.
  EXPECT_EQ(readText(at("keep.png")), "precious") << "a failed command leaves an existing output alone";
  // An exact list also catches a temporary file left behind under another name.
  EXPECT_EQ(filesInDir(), (std::vector<std::string>{"folder.tolp", "junk.tolp", "keep.png", "wide.tolp"}))
      << "and writes nothing";
}

TEST_F(Tool, Help) {
  const Result r = tolp("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* command : {"simulate", "run", "convert", "info", "render", "record", "bench"})
    EXPECT_NE(r.out.find(command), std::string::npos) << command;
  EXPECT_EQ(tolp("record --help").status, 0);
  const Result version = tolp("--version");
  EXPECT_EQ(version.status, 0);
  // Compares the first line alone, so more text may follow it. TOLP_VERSION is a string literal
  // that the compiler joins to "tolp ".
  EXPECT_EQ(version.out.substr(0, version.out.find('\n')), "tolp " TOLP_VERSION);
}

}  // namespace
