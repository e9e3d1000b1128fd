// Scene files: the version-4 round trip and layout, version-3 reading, the
// refusal of damaged files, and saves that fail without harm.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <map>

#include "EngineState.h"
#include "SceneLayout.h"
#include "ScratchFolder.h"
#include "WholeFiles.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

class SceneFile : public ::testing::Test {
protected:
  // The generator state, such as TolpAdmin::randA, is static and shared by the engines, so it is
  // reset before each test.
  void SetUp() override { resetGenerator(); }

  std::string path(const std::string& name) const { return scratch.path(name); }

  std::string write(const std::string& name, const Bytes& bytes) const {
    const std::string file = path(name);
    writeBytes(file, bytes);
    return file;
  }

  static Bytes read(const std::string& file) { return readBytes(file); }

  std::vector<std::string> folderListing() const { return scratch.listing(); }

  ScratchFolder scratch;
  // Members are initialised in the order they are declared, so scratch has to stay above this
  // reference into it.
  const fs::path& dir = scratch.dir();
};

// A scene that uses every field: grains of several types in shuffled order
// (two on one cell), walls, backgrounds, odd header values, texts with bytes
// above 0x7F, a changed colour table and mixed move tables.
void fillScene(TestEngine& e) {
  TolpAdmin& a = e.admin;
  // The upper four bits of a cell are its background and the lower four its foreground type. The
  // OR sets the background and keeps the type: cell 18 gets background 2.
  for (int32_t p = 0; p < a.width * a.height; ++p) a.cells[p] |= static_cast<uint8_t>((p % 16) << 4);
  a.addGrain(7, 13);  // on the type-12 grain of row 1
  TolpAdmin::randA = 0x12345678;
  a.shuffleGrains();
  a.penWidth = 3;
  a.eraserWidth = -2;
  a.openHole = 0;
  a.drawing = 1;
  a.wallRow = 4;
  // This value and the 70000 below do not fit in 16 bits, so a round trip that narrowed either
  // field would be noticed.
  a.holeTimer = -123456789;
  a.holeCountdown = 70000;
  a.speed = 32767;
  // The top byte is set as well, so the test notices if fewer than four bytes of a colour are
  // kept; entry 1 becomes 0x01010203.
  for (uint32_t i = 0; i < 256; ++i) a.colours[i] = 0x01000000u * (i % 3) + i * 0x010203u;
  // The remainder by 5 keeps each entry within the codes 0 to 4; a table with any other code is
  // refused by the saver.
  for (int32_t t = 0; t < 16; ++t)
    for (int32_t n = 0; n < 256; ++n) a.moves[t][n] = (t * 7 + n * 3) % 5;
  a.setTitle("Sand \xE7\xA0\x82 glass");
  a.setExtraInfo("made by hand\n\xFF\x80 end");
}

const std::vector<std::string> kSamplePicture = {"#.........#",  // 11 wide: not a multiple of 4
                                                 "#.m.n.o.p.#", "#..#####..#", "#.b.c.d...#",
                                                 "#m.n.o.p..#", "###########"};

// Builds the scene in an engine of its own and returns only whether the save succeeded, which is
// what the tests for failing saves need.
bool saveSampleScene(const std::string& file) {
  TestEngine e(kSamplePicture);
  fillScene(e);
  return e.admin.saveFile(file.c_str());
}

// Describes the file expected for an engine by copying its live fields into a V4Layout, whose
// bytes() then lays them out. The saver's output is compared with this, so the check does not lean
// on the saver or on the loader.
V4Layout layoutOf(const TestEngine& e) {
  const TolpAdmin& a = e.admin;
  V4Layout layout;
  layout.width = a.width;
  layout.height = a.height;
  layout.penWidth = a.penWidth;
  layout.eraserWidth = a.eraserWidth;
  layout.openHole = a.openHole;
  layout.drawing = a.drawing;
  layout.wallRow = a.wallRow;
  layout.holeTimer = a.holeTimer;
  layout.holeCountdown = a.holeCountdown;
  layout.speed = a.speed;
  layout.colours.assign(a.colours, a.colours + 256);
  // The 16 tables of 256 entries lie one after another in memory, so they are copied as one run of
  // 4096 values.
  layout.moves.assign(&a.moves[0][0], &a.moves[0][0] + 16 * 256);
  layout.title = a.getTitle();
  layout.extraInfo = a.getExtraInfo();
  layout.grains = e.grainList();
  layout.grid = e.grid();
  return layout;
}

// --- version 4 -------------------------------------------------------------

TEST_F(SceneFile, RoundTripRestoresTheSceneByteForByte) {
  TestEngine saved(kSamplePicture);
  fillScene(saved);
  const std::string first = path("scene.tolp");
  ASSERT_TRUE(saved.admin.saveFile(first.c_str()));

  // The engine starts at 3 by 3 cells, so the load has to make it ask its owner for a grid of
  // another size.
  TestEngine loaded(3, 3);
  // openAt and closeAt are not stored in the file; a load must leave them at the values the engine
  // already has.
  loaded.admin.openAt = 17;
  loaded.admin.closeAt = -4;
  ASSERT_TRUE(loaded.admin.loadFile(first.c_str()));
  EXPECT_EQ(differences(sceneState(saved.admin), sceneState(loaded.admin)), "");
  EXPECT_EQ(loaded.admin.openAt, 17);
  EXPECT_EQ(loaded.admin.closeAt, -4);
  EXPECT_EQ(loaded.setSizeCalls, 2);  // one by the constructor, one by the load
  // The engine draws into the grid its owner provides, so after the resize its pointer must lead
  // to the owner's new buffer.
  EXPECT_EQ(loaded.admin.cells, loaded.grid().data());

  const std::string second = path("again.tolp");
  ASSERT_TRUE(loaded.admin.saveFile(second.c_str()));
  EXPECT_EQ(read(second), read(first));
  // The exact listing also shows that neither save left a helper file in the folder.
  EXPECT_EQ(folderListing(), (std::vector<std::string>{"again.tolp", "scene.tolp"}));
}

TEST_F(SceneFile, SaveWritesTheDocumentedLayout) {
  TestEngine e(kSamplePicture);
  fillScene(e);
  ASSERT_TRUE(e.admin.saveFile(path("scene.tolp").c_str()));
  EXPECT_EQ(read(path("scene.tolp")), layoutOf(e).bytes());
  // The three bytes put in beforehand must be gone afterwards: saveBytes replaces the contents and
  // does not append to them.
  Bytes inMemory{1, 2, 3};
  ASSERT_TRUE(e.admin.saveBytes(inMemory));
  EXPECT_EQ(inMemory, layoutOf(e).bytes());
}

// A scene of its own goes to bytes and comes back from them without a file.
TEST_F(SceneFile, AStandaloneSceneTravelsAsBytes) {
  TestEngine saved(kSamplePicture);
  fillScene(saved);
  Bytes bytes;
  ASSERT_TRUE(saved.admin.saveBytes(bytes));
  StandaloneScene copy;
  ASSERT_TRUE(copy.load(bytes));
  EXPECT_EQ(differences(sceneState(saved.admin), sceneState(copy.admin)), "");
  EXPECT_EQ(copy.admin.cells, copy.grid().data());
  EXPECT_EQ(copy.version(), '4');
  Bytes again;
  ASSERT_TRUE(copy.admin.saveBytes(again));
  EXPECT_EQ(again, bytes);
  EXPECT_TRUE(folderListing().empty());
}

// Six of these fields take 16 bits in the file, so a value outside the signed 16-bit range comes
// back changed: 0x18000 keeps 0x8000 and loads as -32768. holeTimer and holeCountdown have 32 bits
// and come back whole.
TEST_F(SceneFile, SixteenBitFieldsKeepTheirLowBitsAndComeBackSignExtended) {
  struct Case {
    const char* name;
    // A pointer to a member lets one loop set and read a different field for each case.
    int32_t TolpAdmin::*field;
    int32_t saved;
    int32_t loaded;
  };
  const Case cases[] = {
      {"penWidth", &TolpAdmin::penWidth, 0xFFFF, -1},
      {"eraserWidth", &TolpAdmin::eraserWidth, 0x18000, -32768},
      {"openHole", &TolpAdmin::openHole, -2, -2},
      {"drawing", &TolpAdmin::drawing, 0x7FFF, 32767},
      {"wallRow", &TolpAdmin::wallRow, 0x8001, -32767},
      {"speed", &TolpAdmin::speed, 32768, -32768},
      {"holeTimer", &TolpAdmin::holeTimer, INT32_MIN, INT32_MIN},
      {"holeCountdown", &TolpAdmin::holeCountdown, -1, -1},
  };
  for (const Case& c : cases) {
    TestEngine saved(4, 4);
    saved.admin.*c.field = c.saved;
    ASSERT_TRUE(saved.admin.saveFile(path("scene.tolp").c_str())) << c.name;
    TestEngine loaded;
    ASSERT_TRUE(loaded.admin.loadFile(path("scene.tolp").c_str())) << c.name;
    EXPECT_EQ(loaded.admin.*c.field, c.loaded) << c.name;
  }
}

// A null text and an empty one are different states of the field, although the getters return ""
// for both. Setting "" stores an empty text, and setting null clears the field.
TEST_F(SceneFile, TitlesAreRawCopies) {
  TestEngine e(4, 4);
  TolpAdmin& a = e.admin;
  EXPECT_EQ(a.title, nullptr);
  EXPECT_STREQ(a.getTitle(), "");
  EXPECT_STREQ(a.getExtraInfo(), "");

  char buffer[] = "\xC4\xE5 title";
  a.setTitle(buffer);
  // Changing the caller's buffer must not reach the stored title, because the engine keeps a copy.
  buffer[0] = 'X';
  EXPECT_STREQ(a.getTitle(), "\xC4\xE5 title");
  // The argument points into the text being replaced, so the setter must not release the old text
  // before it has copied the new one.
  a.setTitle(a.getTitle());  // the stored text itself
  EXPECT_STREQ(a.getTitle(), "\xC4\xE5 title");
  a.setTitle("");
  ASSERT_NE(a.title, nullptr);
  EXPECT_STREQ(a.getTitle(), "");
  a.setTitle(nullptr);
  EXPECT_EQ(a.title, nullptr);
  a.setExtraInfo("info");
  a.setExtraInfo(a.extraInfo);
  EXPECT_STREQ(a.getExtraInfo(), "info");
  a.setExtraInfo(nullptr);
  EXPECT_EQ(a.extraInfo, nullptr);

  // Texts never set are saved with length 0 and load as empty texts, not null.
  ASSERT_TRUE(a.saveFile(path("scene.tolp").c_str()));
  const Bytes file = read(path("scene.tolp"));
  // The title length sits at 5 + 32 + 1024 + 16384 = 17445, after the magic, the header, 256
  // colours and 4096 moves of four bytes each. With an empty title the length of the extra info
  // follows directly, which makes eight zero bytes.
  EXPECT_EQ(Bytes(file.begin() + 17445, file.begin() + 17453), Bytes(8, 0));
  TestEngine loaded;
  // An earlier title shows that the load replaces it with the empty text and does not just leave
  // the field alone.
  loaded.admin.setTitle("old");
  ASSERT_TRUE(loaded.admin.loadFile(path("scene.tolp").c_str()));
  ASSERT_NE(loaded.admin.title, nullptr);
  ASSERT_NE(loaded.admin.extraInfo, nullptr);
  EXPECT_STREQ(loaded.admin.getTitle(), "");
  EXPECT_STREQ(loaded.admin.getExtraInfo(), "");
}

TEST_F(SceneFile, GrainsAreStampedThenTheStoredCellsWin) {
  V4Layout layout;                             // 4 x 3
  layout.grains = {0x0C000005u,                // type 12 on cell 5
                   0x0D00000Cu,                // position 12 = width * height: dropped
                   0xF0000000u | 0x0E000000u,  // type 14 on cell 0, top bits ignored
                   0x0F00FFFFu,                // far outside: dropped
                   0x0300000Bu};               // type 3 on the last cell
  // Cell 5 is stored as 0x50, with no foreground, although a type-12 grain lies on it. The loaded
  // grid must equal these bytes, so the stamp left by the grain is overwritten.
  layout.grid = {0x01, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xB1};
  TestEngine e(8, 8);
  for (int i = 0; i < 600; ++i) e.admin.addGrain(12, i % 64);  // a grown list is replaced
  ASSERT_TRUE(e.admin.loadFile(write("grains.tolp", layout.bytes()).c_str()));
  // An entry holds the type in bits 24 to 27 and the position in the low 24 bits, so 0x0C000005 is
  // type 12 on cell 5. The two dropped grains leave no gap in the list.
  EXPECT_EQ(e.grainList(), (std::vector<uint32_t>{entryOf(12, 5), entryOf(14, 0), entryOf(3, 11)}));
  EXPECT_EQ(e.admin.grainCapacity, 512);
  EXPECT_EQ(e.grid(), layout.grid);
}

// The step keeps its own form of the move tables; a load must reach it, also
// into an engine that has stepped with other tables on a grid of the same width.
TEST_F(SceneFile, TheStepAfterALoadFollowsTheLoadedMoveTables) {
  // The single grain stands on row 3, column 3 of an 8-wide grid, which is cell 27. A fall takes
  // it to cell 35, a move to the right to cell 28, so the position alone tells which table the
  // step used.
  const std::vector<std::string> picture = {"........", "........", "........", "...m....",
                                            "........", "........", "........", "........"};
  TestEngine goesRight(picture);
  goesRight.admin.openHole = 0;
  // With R in all 256 entries the grain goes right whatever its neighbours or the number drawn.
  goesRight.admin.loadTemplate(12, std::string(256, 'R').c_str());
  const std::string file = path("right.tolp");
  ASSERT_TRUE(goesRight.admin.saveFile(file.c_str()));

  TestEngine e(picture);
  // This step runs with the engine's own tables first, so that any form of them kept by the step
  // is already built when the file is loaded.
  e.admin.step();
  ASSERT_EQ(e.admin.grains[0], entryOf(12, 8 * 4 + 3)) << "falls by template 0";
  ASSERT_TRUE(e.admin.loadFile(file.c_str()));
  e.admin.step();
  EXPECT_EQ(e.admin.grains[0], entryOf(12, 8 * 3 + 4));
}

TEST_F(SceneFile, TrailingBytesAreIgnored) {
  V4Layout v4;
  v4.grid = Bytes(12, 0x21);
  // The same amount of surplus is put behind both versions; the grid comparison shows that none of
  // it is taken for cells.
  v4.trailing = Bytes(100, 0xEE);
  V3Layout v3;
  v3.grid = Bytes(12, 0x21);
  v3.trailing = Bytes(100, 0xEE);
  for (const Bytes& file : {v4.bytes(), v3.bytes()}) {
    TestEngine e;
    ASSERT_TRUE(e.admin.loadFile(write("tail.tolp", file).c_str()));
    EXPECT_EQ(e.grid(), Bytes(12, 0x21));
  }
}

TEST_F(SceneFile, LargestGridLoads) {
  V4Layout layout;
  layout.width = 4096;
  layout.height = 4096;  // 2^24 cells, the most a grain position can address
  // 4096 * 4096 - 1 is 0xFFFFFF, so this grain lies on the very last cell and uses all 24 bits of
  // its position.
  layout.grains = {0x0C000000u | 0xFFFFFFu};
  TestEngine e;
  ASSERT_TRUE(e.admin.loadFile(write("large.tolp", layout.bytes()).c_str()));
  EXPECT_EQ(e.admin.width, 4096);
  EXPECT_EQ(e.grainList(), std::vector<uint32_t>{entryOf(12, 0xFFFFFF)});
}

// --- version 3 -------------------------------------------------------------

// An engine whose every part a version-3 load must either set or leave alone.
void prepareForV3(TestEngine& e) {
  // The values differ from what the version-3 files in these tests lead to, so a field that was
  // set can be told from one left alone: wallRow is 5 here and must be 59 after the load.
  TolpAdmin& a = e.admin;
  a.setTitle("previous title");
  a.setExtraInfo("previous info");
  a.holeTimer = 77;
  a.holeCountdown = 3;
  a.openAt = 123;
  a.closeAt = 456;
  a.wallRow = 5;
  for (int32_t t = 0; t < 16; ++t)
    for (int32_t n = 0; n < 256; ++n) a.moves[t][n] = (t + n) % 5;
  for (uint32_t i = 0; i < 256; ++i) a.colours[i] = 0xABCD00u + i;
}

TEST_F(SceneFile, Version3WithSixColours) {
  V3Layout layout;
  layout.marker = 'A';
  layout.flags = 0x01;  // UserDrawing off
  // The low four bits are the pen width, 3, and the high four the eraser width, 6.
  layout.brushWidths = 0x63;
  layout.width = 5;
  layout.height = 4;
  layout.templateOfTypes14And15 = 2;
  layout.templateOfTypes12And13 = 4;
  layout.speedIndex = 1;
  layout.colours = {0x00000001, 0x00000002, 0x00000003, 0x00000004, 0x00000005, 0x00000006};
  layout.grid = Bytes(20, 0x51);  // walls on background 5
  // One cell has another background and no foreground. The second position below puts a type-15
  // grain on it, which must turn 0x30 into 0x3F.
  layout.grid[7] = 0x30;
  // The grid has 20 cells, so -1 and 20 both lie outside it and are dropped. They still use up
  // their turn in the sequence of types: the position 1 after them has index 4 and gets type 12.
  layout.positions = {0, 7, -1, 20, 1, 2, 3, 4, 5, 6, 8};

  TestEngine e(6, 6);
  prepareForV3(e);
  // An engine without an owner is enough to read the default colours from.
  const TolpAdmin defaults(nullptr);
  // Taken after prepareForV3 and before the load; the fields that version 3 does not carry are
  // compared with it at the end.
  const EngineState was = wholeState(e);
  ASSERT_TRUE(e.admin.loadFile(write("old.tolp", layout.bytes()).c_str()));
  const TolpAdmin& a = e.admin;

  EXPECT_EQ(a.drawing, 0);
  EXPECT_EQ(a.openHole, 1);
  EXPECT_EQ(a.penWidth, 3);
  EXPECT_EQ(a.eraserWidth, 6);
  EXPECT_EQ(a.width, 5);
  EXPECT_EQ(a.height, 4);
  EXPECT_EQ(a.speed, 50);
  EXPECT_EQ(a.wallRow, 59);
  EXPECT_EQ(e.setSizeCalls, 2);

  // Types by index mod 8, counting the dropped positions (i = 2 and 3) too.
  EXPECT_EQ(e.grainList(), (std::vector<uint32_t>{entryOf(13, 0), entryOf(15, 7), entryOf(12, 1),
                                                  entryOf(14, 2), entryOf(12, 3), entryOf(14, 4),
                                                  entryOf(13, 5), entryOf(15, 6), entryOf(12, 8)}));
  // The grains' types win over the stored foreground; the background stays.
  Bytes expectedGrid(20, 0x51);
  const std::pair<int, uint8_t> stamped[] = {{0, 0x5D}, {7, 0x3F}, {1, 0x5C}, {2, 0x5E}, {3, 0x5C},
                                             {4, 0x5E}, {5, 0x5D}, {6, 0x5F}, {8, 0x5C}};
  for (const auto& [position, cell] : stamped) expectedGrid[position] = cell;
  EXPECT_EQ(e.grid(), expectedGrid);

  // Defaults, then each colour under every background; the first at entry 0 only.
  for (int32_t i = 0; i < 256; ++i) {
    // A cell's byte is also its index into the colours, so the remainder by 16 is the foreground.
    // The fifth colour therefore lands on entries 12, 28, 44 and so on, one for each background.
    const int32_t foreground = i % 16;
    TColor expected = defaults.colours[i];
    if (i == 0) expected = 1;
    if (foreground == 1) expected = 2;
    if (foreground == 14) expected = 3;
    if (foreground == 15) expected = 4;
    if (foreground == 12) expected = 5;
    if (foreground == 13) expected = 6;
    EXPECT_EQ(a.colours[i], expected) << "entry " << i;
  }

  // Types 0 to 4 get the template of their own number, 12 and 13 get template 4 and 14 and 15
  // template 2, as the file asks. Types 5 to 11, marked -1, must keep the table prepareForV3 gave
  // them.
  const int32_t templateOfType[16] = {0, 1, 2, 3, 4, -1, -1, -1, -1, -1, -1, -1, 4, 4, 2, 2};
  for (int32_t t = 0; t < 16; ++t)
    for (int32_t n = 0; n < 256; ++n) {
      const int32_t expected =
          templateOfType[t] >= 0 ? TolpAdmin::directionCode(a.templates[templateOfType[t]][n]) : (t + n) % 5;
      ASSERT_EQ(a.moves[t][n], expected) << "type " << t << " entry " << n;
    }

  const EngineState now = wholeState(e);
  for (const char* kept :
       {"title", "extraInfo", "holeTimer", "holeCountdown", "openAt", "closeAt", "templates"})
    EXPECT_EQ(now.at(kept), was.at(kept)) << kept;
}

// The mapping runs last and wins over the full table: entry 17 has foreground 1 and ends as
// 0x100001, while entry 16 has foreground 0 and keeps its own 0x100010.
TEST_F(SceneFile, Version3WithAllColours) {
  V3Layout layout;
  for (uint32_t i = 0; i < 256; ++i) layout.colours[i] = 0x100000u + i;
  TestEngine e;
  prepareForV3(e);
  ASSERT_TRUE(e.admin.loadFile(write("old.tolp", layout.bytes()).c_str()));
  // All 256 colours, then the first six again through the mapping.
  const std::map<uint32_t, uint32_t> mappedForeground = {
      {1, 0x100001u}, {14, 0x100002u}, {15, 0x100003u}, {12, 0x100004u}, {13, 0x100005u}};
  for (uint32_t i = 0; i < 256; ++i) {
    const auto mapped = mappedForeground.find(i % 16);
    const uint32_t expected = mapped != mappedForeground.end() ? mapped->second : 0x100000u + i;
    EXPECT_EQ(e.admin.colours[i], expected) << "entry " << i;
  }
  EXPECT_EQ(e.admin.penWidth, 2);
  EXPECT_EQ(e.admin.eraserWidth, 4);
}

TEST_F(SceneFile, Version3FlagsAndSpeedIndex) {
  // Each bit switches something off: bit 0 drawing, bit 1 the open hole. The other six are
  // ignored, so 0xFC gives the same result as 0.
  const std::pair<uint8_t, std::pair<int32_t, int32_t>> flagCases[] = {
      {0x00, {1, 1}}, {0x01, {0, 1}}, {0x02, {1, 0}}, {0x03, {0, 0}}, {0xFC, {1, 1}}};
  for (const auto& [flags, expected] : flagCases) {
    V3Layout layout;
    layout.flags = flags;
    TestEngine e;
    ASSERT_TRUE(e.admin.loadFile(write("old.tolp", layout.bytes()).c_str()));
    EXPECT_EQ(e.admin.drawing, expected.first) << int{flags};
    EXPECT_EQ(e.admin.openHole, expected.second) << int{flags};
  }
  // The index picks one of five speeds, and values beyond either end take the nearest one: 0 and
  // below give 32767, 4 and above give 0.
  const std::pair<int32_t, int32_t> speedCases[] = {{-32768, 32767}, {-3, 32767}, {0, 32767}, {1, 50},
                                                    {2, 36},         {3, 17},     {4, 0},     {9, 0}};
  for (const auto& [index, speed] : speedCases) {
    V3Layout layout;
    layout.speedIndex = index;
    TestEngine e;
    ASSERT_TRUE(e.admin.loadFile(write("old.tolp", layout.bytes()).c_str()));
    EXPECT_EQ(e.admin.speed, speed) << "index " << index;
  }
}

TEST_F(SceneFile, Version3GrainTypesRepeatEveryEight) {
  V3Layout layout;
  layout.width = 16;
  layout.height = 1;
  for (int32_t i = 0; i < 16; ++i) layout.positions.push_back(i);
  TestEngine e;
  ASSERT_TRUE(e.admin.loadFile(write("old.tolp", layout.bytes()).c_str()));
  const uint8_t types[8] = {13, 15, 12, 14, 12, 14, 12, 14};
  // Asserted before the loop, which reads 16 entries of the engine's raw array.
  ASSERT_EQ(e.admin.grainCount, 16);
  for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(e.admin.grains[i], entryOf(types[i % 8], i)) << i;
}

// --- files that are refused ------------------------------------------------

Bytes cut(const Bytes& file, size_t size) {
  return Bytes(file.begin(), file.begin() + size);
}

// A small version-4 file that loads. The damaged ones are derived from it with one defect each, so
// a refusal can be put down to that defect.
V4Layout validV4() {
  V4Layout layout;
  layout.title = "title";
  layout.extraInfo = "info";
  layout.grains = {0x0C000001u, 0x0D000002u};
  layout.grid = Bytes(12, 0x01);
  return layout;
}

V3Layout validV3() {
  V3Layout layout;
  layout.grid = Bytes(12, 0x01);
  layout.positions = {1, 2};
  return layout;
}

// The layout is taken by value, so the edit changes a copy and the valid original can be used
// again. Callers have to name the type, as in edited<V4Layout>, because it cannot be deduced from
// a lambda passed for a std::function.
template <typename Layout>
Bytes edited(Layout layout, const std::function<void(Layout&)>& edit) {
  edit(layout);
  return layout.bytes();
}

// Returns each damaged file with a name that says what is wrong with it; the name appears in the
// failure message of the test that loads them.
std::vector<std::pair<std::string, Bytes>> damagedFiles() {
  std::vector<std::pair<std::string, Bytes>> files;
  auto add = [&files](const std::string& name, const Bytes& bytes) { files.emplace_back(name, bytes); };

  // Not a scene file at all.
  add("empty", {});
  add("four bytes", {'T', 'O', 'L', 'P'});
  for (size_t k = 0; k < 5; ++k) {
    Bytes file = validV4().bytes();
    // Flipping one bit guarantees a different byte at each of the five places.
    file[k] ^= 0x20;
    add("magic byte " + std::to_string(k), file);
  }
  Bytes version5 = validV4().bytes();
  version5[4] = '5';
  add("magic TOLP5", version5);

  // Version 4 cut short at every section boundary and one byte before it.
  const V4Layout v4 = validV4();
  const Bytes v4File = v4.bytes();
  const size_t extraInfoAt = v4.extraInfoLengthOffset();
  const size_t grainsAt = v4.grainsOffset();
  const size_t gridAt = v4.gridOffset();
  // The fixed sections end at 5 (magic), 37 (header), 1061 (colours), 17445 (move tables) and
  // 17449 (title length). The rest depends on the texts: the five letters of "title" put the extra
  // info's length at 17454. The full size is in the list for the sake of the cut one byte before
  // it; the loop leaves out the uncut file.
  const size_t v4Boundaries[] = {5,        37,     1061,         17445, 17449, extraInfoAt, extraInfoAt + 4,
                                 grainsAt, gridAt, v4File.size()};
  for (size_t boundary : v4Boundaries)
    for (size_t size : {boundary - 1, boundary})
      if (size < v4File.size()) add("v4 cut at " + std::to_string(size), cut(v4File, size));

  add("v4 width 0", edited<V4Layout>(v4, [](V4Layout& l) { l.width = 0; }));
  add("v4 height 0", edited<V4Layout>(v4, [](V4Layout& l) { l.height = 0; }));
  add("v4 width -4", edited<V4Layout>(v4, [](V4Layout& l) { l.width = -4; }));
  // A side is stored in 16 bits and read as signed, so 0xFFFF is -1 and not 65535.
  add("v4 height -1", edited<V4Layout>(v4, [](V4Layout& l) { l.height = 0xFFFF; }));
  // 4097 * 4096 is 16,781,312, just above the 16,777,216 cells that a 24-bit position can address.
  add("v4 grid over 2^24 cells", edited<V4Layout>(v4, [](V4Layout& l) {
        l.width = 4097;
        l.height = 4096;
        l.grid.clear();  // the whole grid is present
      }));
  // Added to an offset in 32 bits, this length would wrap round to a small number, so it has to be
  // compared with the bytes that remain.
  add("v4 title length 2^32-1", edited<V4Layout>(v4, [](V4Layout& l) { l.titleLength = 0xFFFFFFFFu; }));
  add("v4 title longer than the file",
      edited<V4Layout>(v4, [&v4File](V4Layout& l) { l.titleLength = static_cast<uint32_t>(v4File.size()); }));
  add("v4 title over the text limit", edited<V4Layout>(v4, [](V4Layout& l) {
        l.title.assign((1u << 20) + 1, 'a');  // present in full, still absurd
      }));
  add("v4 extra info length 2^31",
      edited<V4Layout>(v4, [](V4Layout& l) { l.extraInfoLength = 0x80000000u; }));
  add("v4 grain count -1", edited<V4Layout>(v4, [](V4Layout& l) { l.grainCount = -1; }));
  add("v4 grain count 2^31-1", edited<V4Layout>(v4, [](V4Layout& l) { l.grainCount = INT32_MAX; }));
  // Two grains are stored. Taking a third would eat four bytes of the grid behind them and leave 8
  // bytes for 12 cells.
  add("v4 one grain more than stored", edited<V4Layout>(v4, [](V4Layout& l) { l.grainCount = 3; }));
  // Together with the next two cases this puts a bad code in the first, the last and a middle
  // entry, so checking only part of the tables would not be enough.
  add("v4 move code 5", edited<V4Layout>(v4, [](V4Layout& l) { l.moves.front() = 5; }));
  add("v4 move code -1", edited<V4Layout>(v4, [](V4Layout& l) { l.moves.back() = -1; }));
  add("v4 move code 2^31", edited<V4Layout>(v4, [](V4Layout& l) { l.moves[16 * 256 / 2] = INT32_MIN; }));

  // Version 3.
  const V3Layout v3 = validV3();
  const Bytes v3File = v3.bytes();
  const size_t v3Boundaries[] = {5, 16, 28, v3.gridOffset(), v3.positionsOffset(), v3File.size()};
  for (size_t boundary : v3Boundaries)
    for (size_t size : {boundary - 1, boundary})
      if (size < v3File.size()) add("v3 cut at " + std::to_string(size), cut(v3File, size));
  // This marker selects the short form with six colours, so the list is shortened to match before
  // the file is cut.
  V3Layout sixColours = v3;
  sixColours.marker = 0;
  sixColours.colours.resize(6);
  add("v3 six colours cut", cut(sixColours.bytes(), 40));
  add("v3 width 0", edited<V3Layout>(v3, [](V3Layout& l) { l.width = 0; }));
  add("v3 height -2", edited<V3Layout>(v3, [](V3Layout& l) { l.height = -2; }));
  add("v3 grid over 2^24 cells", edited<V3Layout>(v3, [](V3Layout& l) {
        l.width = 4097;
        l.height = 4096;
        l.grid.clear();  // the whole grid is present
      }));
  add("v3 grain count -1", edited<V3Layout>(v3, [](V3Layout& l) { l.grainCount = -1; }));
  add("v3 one grain more than stored", edited<V3Layout>(v3, [](V3Layout& l) { l.grainCount = 3; }));
  // Template numbers run from 0 to 4, so 5 is the first one too high. Both template fields are
  // tried with each number.
  for (int32_t index : {5, -1, 32767}) {
    add("v3 template of 14 and 15 = " + std::to_string(index),
        edited<V3Layout>(v3, [index](V3Layout& l) { l.templateOfTypes14And15 = index; }));
    add("v3 template of 12 and 13 = " + std::to_string(index),
        edited<V3Layout>(v3, [index](V3Layout& l) { l.templateOfTypes12And13 = index; }));
  }
  return files;
}

// The engine's loadFile refuses them; a standalone scene's also says why.
TEST_F(SceneFile, DamagedFilesAreRefusedAndChangeNothing) {
  TestEngine e({"#..#", "#mo#", "####"});
  fillScene(e);
  // All the files are loaded into this one engine and compared with this one snapshot, so a load
  // that failed after changing something would show at once.
  const EngineState before = wholeState(e);
  for (const auto& [name, bytes] : damagedFiles()) {
    const std::string file = write("damaged.tolp", bytes);
    // The same bytes go through three ways in: the engine's loadFile, the scene's loadFile, which
    // gives a reason, and load from memory.
    EXPECT_FALSE(e.admin.loadFile(file.c_str())) << name;
    EXPECT_EQ(e.loadFile(file), SceneFileRead::NotAScene) << name;
    EXPECT_FALSE(e.load(bytes)) << name;
    EXPECT_EQ(differences(before, wholeState(e)), "") << name;
  }
  // An absent file and an empty path cannot be opened, whereas a folder is reported as not being a
  // regular file.
  const std::pair<std::string, SceneFileRead> unread[] = {{path("missing.tolp"), SceneFileRead::CannotOpen},
                                                          {std::string(), SceneFileRead::CannotOpen},
                                                          {dir.string(), SceneFileRead::NotARegularFile}};
  for (const auto& [missing, read] : unread) {
    EXPECT_FALSE(e.admin.loadFile(missing.c_str())) << missing;
    EXPECT_EQ(e.loadFile(missing), read) << missing;
    EXPECT_EQ(differences(before, wholeState(e)), "") << missing;
  }
  EXPECT_FALSE(e.admin.loadFile(nullptr));
  EXPECT_EQ(differences(before, wholeState(e)), "");
  EXPECT_STREQ(sceneFileProblem(SceneFileRead::CannotOpen), "cannot open file");
  EXPECT_STREQ(sceneFileProblem(SceneFileRead::NotARegularFile), "not a regular file");
  EXPECT_STREQ(sceneFileProblem(SceneFileRead::NotAScene), "not a valid scene file");
}

// A new scene counts as version 4, and each successful load sets the version to that of the data,
// in both directions.
TEST_F(SceneFile, AStandaloneSceneKnowsTheVersionItLoaded) {
  StandaloneScene scene;
  EXPECT_EQ(scene.version(), '4');
  ASSERT_EQ(scene.loadFile(write("old.tolp", validV3().bytes())), SceneFileRead::Loaded);
  EXPECT_EQ(scene.version(), '3');
  EXPECT_EQ(scene.admin.width, 4);
  ASSERT_TRUE(scene.load(validV4().bytes()));
  EXPECT_EQ(scene.version(), '4');
  EXPECT_STREQ(scene.admin.getTitle(), "title");
}

// The owner is what provides the grid, so without one both versions are refused as a whole, before
// even the title is set.
TEST_F(SceneFile, EngineWithoutOwnerLoadsNothing) {
  TolpAdmin a(nullptr);
  EXPECT_FALSE(a.loadFile(write("scene.tolp", validV4().bytes()).c_str()));
  EXPECT_FALSE(a.loadFile(write("old.tolp", validV3().bytes()).c_str()));
  EXPECT_EQ(a.title, nullptr);
  EXPECT_EQ(a.cells, nullptr);
}

// An owner that cannot make a grid.
struct GridlessOwner : TolpOwner {
  // The engine calls setSize on its owner when the grid must change and expects the owner to set
  // cells. This one answers the call but leaves cells null.
  TolpAdmin admin{this};
  int setSizeCalls = 0;
  void setSize() override {
    ++setSizeCalls;
    admin.cells = nullptr;
  }
};

// Unlike an engine with no owner at all, this one reports a successful load: size and texts are
// applied, and only what needs cells is left out.
TEST_F(SceneFile, LoadWithoutAGridAppliesEverythingButGrainsAndCells) {
  for (const Bytes& file : {validV4().bytes(), validV3().bytes()}) {
    GridlessOwner owner;
    ASSERT_TRUE(owner.admin.loadFile(write("scene.tolp", file).c_str()));
    EXPECT_EQ(owner.setSizeCalls, 1);
    EXPECT_EQ(owner.admin.width, 4);
    EXPECT_EQ(owner.admin.height, 3);
    EXPECT_EQ(owner.admin.grainCount, 0);
    // With no cells to write there is no scene to save, even though width and height are set.
    EXPECT_FALSE(owner.admin.saveFile(path("gridless.tolp").c_str()));
  }
  // The title is checked on version 4 alone, because a version-3 file carries none.
  GridlessOwner owner;
  ASSERT_TRUE(owner.admin.loadFile(write("scene.tolp", validV4().bytes()).c_str()));
  EXPECT_STREQ(owner.admin.getTitle(), "title");
}

// --- saves that fail -------------------------------------------------------

class FailingSave : public SceneFile {
protected:
  // The base class resets the generator first. After that the folder holds exactly one valid
  // scene, which the failing saves aim at.
  void SetUp() override {
    SceneFile::SetUp();
    target = path("scene.tolp");
    oldFile = validV4().bytes();
    write("scene.tolp", oldFile);
  }

  // The target still holds the old scene and nothing else was left behind.
  void expectOldFileWhole() {
    EXPECT_EQ(read(target), oldFile);
    // Comparing the whole listing also catches a half-written helper file beside the target.
    EXPECT_EQ(folderListing(), std::vector<std::string>{"scene.tolp"});
  }

  std::string target;
  Bytes oldFile;
};

TEST_F(FailingSave, ScenesTheFormatCannotHoldAreNotWritten) {
  // Neither to a file nor to bytes in memory.
  auto refused = [this](TestEngine& e) {
    // The buffer starts with contents because a refused saveBytes must also empty it. Its result
    // is stored first, so both ways of saving run even if the file save wrongly succeeds.
    Bytes bytes{1, 2, 3};
    const bool inMemory = e.admin.saveBytes(bytes);
    return !e.admin.saveFile(target.c_str()) && !inMemory && bytes.empty();
  };
  TestEngine noGrid;
  // The sides are set by hand with no grid behind them.
  noGrid.admin.width = 4;
  noGrid.admin.height = 3;
  EXPECT_TRUE(refused(noGrid));
  // A refused save must not create a file either; the listing at the end of the test would show
  // it.
  EXPECT_FALSE(noGrid.admin.saveFile(path("new.tolp").c_str()));

  // In 16 bits 32768 would read back as -32768, a width the loader refuses.
  TestEngine wide(32768, 1);  // the header's side is a signed 16-bit number
  EXPECT_TRUE(refused(wide));

  TestEngine badMove(4, 3);
  badMove.admin.moves[15][255] = 5;
  EXPECT_TRUE(refused(badMove));

  TestEngine negativeCount(4, 3);
  negativeCount.admin.grainCount = -1;
  EXPECT_TRUE(refused(negativeCount));
  negativeCount.admin.grainCount = 0;

  EXPECT_FALSE(TestEngine(4, 3).admin.saveFile(nullptr));
  expectOldFileWhole();
}

#ifndef _WIN32  // no file-size limit to set on Windows
TEST_F(FailingSave, WriteThatFailsHalfway) {
  // A file-size limit makes the write fail like a full disk.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // The sample scene takes more than 17,445 bytes, so the write gets through part of it and then
  // fails. Only the soft limit is lowered, which lets the process raise it again afterwards.
  small.rlim_cur = 4096;
  // Exceeding the limit raises SIGXFSZ, which by default ends the process. With the signal ignored
  // the write returns an error instead, and that is what the saver has to cope with.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked only after the limit and the handler are restored, so they are
  // put back whatever it is.
  const bool saved = saveSampleScene(target);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  expectOldFileWhole();
}
#endif

TEST_F(FailingSave, FolderWithoutWriteAccess) {
#ifdef _WIN32
  GTEST_SKIP() << "a folder's permission bits do not stop writing on Windows";
#else
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write anywhere";
#endif
  // Only the folder loses its write permission, scene.tolp itself does not. The save must still
  // fail, since it cannot create or replace an entry in the folder.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  EXPECT_FALSE(saveSampleScene(target));
  // Write access has to come back before the test ends, or files in the folder could no longer be
  // removed.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
  expectOldFileWhole();
}

// The saver does not create folders on the way to its target; it just reports failure.
TEST_F(FailingSave, MissingFolder) {
  EXPECT_FALSE(saveSampleScene(path("no/such/folder/scene.tolp")));
  expectOldFileWhole();
}

TEST_F(FailingSave, SuccessfulSaveReplacesTheOldFile) {
  TestEngine e(kSamplePicture);
  fillScene(e);
  ASSERT_TRUE(e.admin.saveFile(target.c_str()));
  // The old file was a 4 by 3 scene; after the save the target must hold the new scene from first
  // to last byte, with nothing of the old one behind it.
  EXPECT_EQ(read(target), layoutOf(e).bytes());
  EXPECT_EQ(folderListing(), std::vector<std::string>{"scene.tolp"});
}

}  // namespace
