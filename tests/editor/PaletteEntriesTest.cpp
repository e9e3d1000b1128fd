/*
 * Checks the palette's list of types and its warnings about equal colours. The entries are
 * computed from the canvas's colour and move tables and from a mask of the backgrounds that cells
 * use. A type is marked when another type shares its colour, or when a background in use does, and
 * short marks and full sentences are then made from those two lists.
 */
#include <gtest/gtest.h>

#include <map>

#include "EngineSceneCanvas.h"
#include "PaletteEntries.h"
#include "SaverLook.h"

namespace {

// Compared by value, so that a whole map of expected warnings can be checked in one go.
struct Alike {
  std::vector<int> lookAlikes;
  std::vector<int> hidingPlaces;
  bool operator==(const Alike& other) const {
    return lookAlikes == other.lookAlikes && hidingPlaces == other.hidingPlaces;
  }
};

// A new scene's colours (the saver's look over the default table), empty
// cells on background 0, and a few on background 1.
class Palette : public testing::Test {
protected:
  Palette() {
    applySaverLook(canvas.engine.admin.colours);
    canvas.makeEmptyScene(16, 8);
  }
  // Keeps just the types that have a warning, so a count of 0 for a type means it has none. The
  // entries are computed afresh on each call and show the latest colours and cells.
  std::map<int, Alike> alikes() {
    std::map<int, Alike> found;
    for (const PaletteEntry& entry : paletteEntries(canvas, texts, backgroundsInUse(canvas)))
      if (!entry.lookAlikes.empty() || !entry.hidingPlaces.empty())
        found[entry.type] = {entry.lookAlikes, entry.hidingPlaces};
    return found;
  }
  EngineSceneCanvas canvas;
  EditorTexts texts{Language::English};
};

TEST_F(Palette, MarksTheTypesThatLookAlikeInTheDefaultColours) {
  // Sharing a colour goes both ways, so a pair such as 1 and 13 appears twice. Type 15 is absent
  // while no cell has background 1.
  EXPECT_EQ(alikes(), (std::map<int, Alike>{{1, {{13}, {}}},
                                            {5, {{14}, {}}},
                                            {7, {{12}, {}}},
                                            {8, {{}, {0}}},
                                            {12, {{7}, {}}},
                                            {13, {{1}, {}}},
                                            {14, {{5}, {}}}}));
  // Blue grains vanish on the blue background once some cell has it.
  canvas.setCell(3, 3, 1, DrawBackground);
  // Bit n stands for background n, so backgrounds 0 and 1 together give binary 11.
  EXPECT_EQ(backgroundsInUse(canvas), 0b11);
  EXPECT_EQ(alikes()[15], (Alike{{}, {1}}));
  // A colour changed apart leaves its former twin alone.
  canvas.setForegroundColour(5, 0x00FF80);
  EXPECT_EQ(alikes().count(5), 0u);
  EXPECT_EQ(alikes().count(14), 0u);
}

TEST_F(Palette, ListsTheWallThenTheGrainTypesWithTheirRules) {
  canvas.engine.admin.loadTemplate(6, canvas.engine.admin.templates[4]);
  const std::vector<PaletteEntry> entries = paletteEntries(canvas, texts, 1);
  // Type 0 is left out, so entry i holds type i + 1: entry 5 is type 6, which was just given
  // template 4 and its name.
  ASSERT_EQ(entries.size(), 15u);
  EXPECT_EQ(entries[0].type, 1);
  EXPECT_EQ(entries[0].name, "Wall");
  EXPECT_EQ(entries[0].colour, 0x808080u);
  EXPECT_EQ(entries[1].name, "Falls and spreads");
  EXPECT_EQ(entries[5].type, 6);
  EXPECT_EQ(entries[5].name, "Clings");
  EXPECT_EQ(entries[14].colour, 0xFF0000u);
}

TEST_F(Palette, MarksAndNotesSayWhatLooksAlike) {
  canvas.setCell(3, 3, 1, DrawBackground);
  canvas.setForegroundColour(9, 0x000000);  // black, as type 8 and background 0
  std::map<int, PaletteEntry> byType;
  for (const PaletteEntry& entry : paletteEntries(canvas, texts, backgroundsInUse(canvas)))
    byType[entry.type] = entry;
  EXPECT_EQ(lookAlikeMark(byType[14], texts), "=5");
  EXPECT_EQ(lookAlikeMark(byType[13], texts), "=wall");
  EXPECT_EQ(lookAlikeMark(byType[15], texts), "bg 1");
  EXPECT_EQ(lookAlikeMark(byType[2], texts), "");
  EXPECT_EQ(lookAlikeNote(byType[1], texts),
            "The wall has the same colour as type 13: they cannot be told apart.");
  EXPECT_EQ(lookAlikeNote(byType[8], texts),
            "Type 8 has the same colour as type 9: they cannot be told apart. "
            "Type 8 has the colour of background 0: it vanishes there.");
  EXPECT_EQ(lookAlikeNote(byType[2], texts), "");
}

}  // namespace
