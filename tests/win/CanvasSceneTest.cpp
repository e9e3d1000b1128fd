// Scene files through the canvas, the scene operations and the texts, and
// the component's registration.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "ComponentPalette.h"
#include "StandaloneScene.h"
#include "WholeFiles.h"

namespace fs = std::filesystem;

namespace {

// Cell byte of (x, y) in the test scenes: every column and row different.
uint8_t patternCell(int x, int y) {
  // Column 16 would repeat column 0 if the low half did not also add x / 16. For (17, 1) the high
  // half is 1 and the low half 1 + 1, which gives 0x12.
  return static_cast<uint8_t>(((x % 16) << 4) | ((y + x / 16) % 16));
}

TColor patternColour(int i) {
  // The factor is odd, so after the cut to 24 bits no two of the 256 indexes share a colour: 0x21
  // gives 0x2163A5, and 255 gives 0x10201FB, cut to 0x0201FB.
  return static_cast<TColor>(i * 0x010305) & 0xFFFFFF;
}

class CanvasScene : public CanvasOnForm {
protected:
  // The process id in the name keeps test programs that run at the same time out of each other's
  // files.
  CanvasScene() : dir(fs::temp_directory_path() / ("tolp-canvas-" + std::to_string(GetCurrentProcessId()))) {
    fs::create_directories(dir);
  }
  ~CanvasScene() override { fs::remove_all(dir); }

  // The bytes of a scene file of the test pattern, with its own colours and texts.
  static std::vector<uint8_t> patternScene(int32_t width, int32_t height) {
    StandaloneScene scene;
    scene.makeGrid(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) scene.admin.cells[width * y + x] = patternCell(x, y);
    for (int i = 0; i < 256; ++i) scene.admin.colours[i] = patternColour(i);
    scene.admin.setTitle("scene title");
    scene.admin.speed = 25;
    std::vector<uint8_t> bytes;
    // ASSERT_TRUE cannot stand here, because it returns without a value and this function must
    // return the bytes.
    EXPECT_TRUE(scene.admin.saveBytes(bytes));
    return bytes;
  }

  // The same as a file.
  std::string writeScene(const std::string& name, int32_t width, int32_t height) {
    const std::string file = (dir / name).string();
    writeBytes(file, patternScene(width, height));
    return file;
  }

  fs::path dir;
};

TEST_F(CanvasScene, LoadOfAMissingFileOrOfNoSceneChangesNothing) {
  paint();
  canvas->setForeColor(3, 0x445566, false);
  // Kept to show that a failed load leaves the grid at the same address, not merely with equal
  // contents.
  uint8_t* cells = in.admin().cells;
  const uint8_t corner = in.cell(0, 0);
  EXPECT_FALSE(canvas->load((dir / "missing.tolp").string()));
  EXPECT_FALSE(canvas->load(""));
  std::vector<uint8_t> cutShort = patternScene(120, 90);
  // One missing byte at the end is enough for the whole scene to be refused.
  cutShort.resize(cutShort.size() - 1);
  EXPECT_FALSE(canvas->loadBytes(cutShort.data(), cutShort.size()));
  EXPECT_FALSE(canvas->loadBytes(nullptr, 0));
  EXPECT_EQ(canvas->Width(), 240);
  EXPECT_EQ(canvas->Height(), 260);
  EXPECT_EQ(canvas->getInnerWidth(), 240);
  EXPECT_EQ(in.admin().cells, cells);
  EXPECT_EQ(in.cell(0, 0), corner);
  EXPECT_EQ(canvas->getForeColor(3), 0x445566u);
  EXPECT_EQ(canvas->getPaletteColor(0x13), 0x445566u);
}

// From a file, or from its bytes in memory.
class CanvasSceneLoad : public CanvasScene, public testing::WithParamInterface<bool> {};

TEST_P(CanvasSceneLoad, SizesTheControlAndTakesTheScenesColours) {
  const bool fromBytes = GetParam();
  const std::vector<uint8_t> bytes = patternScene(120, 90);
  const std::string file = writeScene("scene.tolp", 120, 90);
  paint();
  PALETTEENTRY shownBefore;
  ASSERT_TRUE(fromBytes ? canvas->loadBytes(bytes.data(), bytes.size()) : canvas->load(file));
  EXPECT_EQ(canvas->Width(), 120);
  EXPECT_EQ(canvas->Height(), 90);
  // The recorded size matches the new control size, so the next paint sees no change and does not
  // rebuild the grid with the default scene over the loaded one.
  EXPECT_EQ(in.sizedWidth(), 120);
  EXPECT_EQ(canvas->getInnerWidth(), 120);
  EXPECT_EQ(canvas->getSpeed(), 25u);
  EXPECT_EQ(canvas->getTitle(), "scene title");
  for (int i = 0; i < 256; ++i) ASSERT_EQ(canvas->getPaletteColor(i), patternColour(i)) << i;
  // The palette object waits for the next rebuild.
  EXPECT_TRUE(in.colorChanged());
  // Entry 0x21 is read from the system's palette object, which still has its old colour although
  // getPaletteColor already answers with the scene's.
  GetPaletteEntries(in.palette().handle, 0x21, 1, &shownBefore);
  EXPECT_NE(RGB(shownBefore.peRed, shownBefore.peGreen, shownBefore.peBlue), patternColour(0x21));
  EXPECT_EQ(in.cell(119, 89), patternCell(119, 89));

  // Loading is a sizing: the next paint keeps the scene.
  paint();
  EXPECT_EQ(in.cell(5, 7), patternCell(5, 7));
  // The palette is rebuilt from the scene's colours before the repaint, since the pixels are
  // compared with those colours.
  canvas->initColor();
  canvas->Invalidate();
  paint();
  for (int y : {0, 1, 45, 89})
    for (int x : {0, 1, 17, 63, 119})
      EXPECT_EQ(shownAt(x, y), patternColour(patternCell(x, y))) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(FileOrBytes, CanvasSceneLoad, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "Bytes" : "File";
                         });

TEST_F(CanvasScene, SaveWritesTheSceneAsItIs) {
  paint();
  canvas->setTitle("saved");
  canvas->setPaletteColor(77, 0x0A0B0C, false);
  const std::string file = (dir / "saved.tolp").string();
  ASSERT_TRUE(canvas->save(file));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(canvas->saveBytes(bytes));
  EXPECT_EQ(bytes, readBytes(file)) << "the same scene file in memory";
  StandaloneScene reader;
  // A reader without a canvas loads the file, so the check rests on the file's contents and not on
  // anything the canvas still holds.
  ASSERT_TRUE(reader.admin.loadFile(file.c_str()));
  EXPECT_EQ(reader.admin.width, 240);
  EXPECT_EQ(reader.admin.height, 260);
  EXPECT_STREQ(reader.admin.getTitle(), "saved");
  EXPECT_EQ(reader.admin.colours[77], 0x0A0B0Cu);
  EXPECT_EQ(reader.admin.grainCount, in.admin().grainCount);
  EXPECT_EQ(reader.grid(), std::vector<uint8_t>(in.admin().cells, in.admin().cells + 240 * 260));
  EXPECT_FALSE(canvas->save((dir / "no-such-folder" / "x.tolp").string()));
}

TEST_F(CanvasOnForm, SaveWithoutAGridWritesNothing) {
  EXPECT_FALSE(canvas->save((std::filesystem::temp_directory_path() / "tolp-never-written.tolp").string()));
  // The list starts with three bytes, so finding it empty proves that a failed save clears it.
  std::vector<uint8_t> bytes{1, 2, 3};
  EXPECT_FALSE(canvas->saveBytes(bytes));
  EXPECT_TRUE(bytes.empty());
}

// The bitmap pads a 38-cell row to 40 bytes; the grid keeps rows 38 apart
// and is shown as it is.
TEST_F(CanvasScene, AWidthThatIsNoMultipleOfFourIsShownUnsheared) {
  // gridSizeFor would round 38 down to 36, so the width has to come from a scene file, whose size
  // is kept.
  const std::string file = writeScene("narrow.tolp", 38, 50);
  ASSERT_TRUE(canvas->load(file));
  // If the cells lay in the bitmap, with its rows 40 bytes apart, row y would be read 2 * y cells
  // off, 20 of them at row 10.
  EXPECT_NE(in.admin().cells, in.bitmap().bits);
  canvas->initColor();
  canvas->Invalidate();
  paint();
  int mismatches = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 38; ++x)
      if (shownAt(x, y) != patternColour(patternCell(x, y))) ++mismatches;
  EXPECT_EQ(mismatches, 0);
  // Drawing into the grid shows after the next step.
  in.admin().cells[38 * 10 + 37] = 0x00;
  canvas->setOpenHole(false);
  canvas->move1step();
  // The pattern had 0x5C at (37, 10), so colour 0 can come only from the cell just written.
  EXPECT_EQ(shownAt(37, 10), patternColour(0));
  // A later grid of the canvas's own sizes is the bitmap's bits again.
  canvas->initSize(64, 64);
  EXPECT_EQ(in.admin().cells, in.bitmap().bits);
}

TEST_F(CanvasOnForm, TitlesAreCopiedAndAnEmptyTitleIsEmpty) {
  canvas->setTitle("hourglass");
  canvas->setExtraInfo("made by hand");
  EXPECT_EQ(canvas->getTitle(), "hourglass");
  EXPECT_EQ(canvas->getExtraInfo(), "made by hand");
  canvas->setTitle("");
  EXPECT_EQ(canvas->getTitle(), "");
  ASSERT_NE(in.admin().title, nullptr) << "an empty text, not a missing one";
  EXPECT_STREQ(in.admin().title, "");
}

TEST_F(CanvasOnForm, ClearEmptiesGridAndGrainsClearTolpOnlyTheGrains) {
  paint();
  const uint8_t corner = in.cell(0, 0);
  // The corner must hold something, or clearTolp leaving it and clear emptying it could not be
  // told apart.
  ASSERT_NE(corner, 0);
  canvas->clearTolp();
  EXPECT_EQ(in.admin().grainCount, 0);
  EXPECT_EQ(in.cell(0, 0), corner);
  canvas->clear();
  // Steps of 13 and 11 check 20 rows and 22 columns, 440 cells spread over the grid.
  for (int y = 0; y < 260; y += 13)
    for (int x = 0; x < 240; x += 11) ASSERT_EQ(in.cell(x, y), 0) << x << "," << y;
}

TEST(CanvasComponent, RegisterPutsTheCanvasOnTheSamplesPage) {
  Register();
  // A second call must not add the component again; the page still lists one.
  Register();
  std::vector<TComponentClass> samples = PageComponents("Samples");
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(samples[0].ClassName, "TTolpCanvas");
  TComponent owner(nullptr);
  TComponent* made = samples[0].Create(&owner);
  EXPECT_NE(dynamic_cast<TTolpCanvas*>(made), nullptr);
  EXPECT_EQ(made->Owner(), &owner);
  EXPECT_TRUE(PageComponents("Standard").empty());
}

}  // namespace
