// The canvas's colours and its published defaults.
#include <gtest/gtest.h>

#include <set>

#include "CanvasTestSupport.h"

namespace {

// Pins down how the canvas stores its colours and when a change reaches the screen. A palette
// entry is numbered background times 16 plus foreground, and its colour is held twice, in the
// palette and in the engine's table. A setter given a valid index writes both and marks the
// colours as changed; a setter's redraw, initColor or a step rebuilds the palette and clears the
// mark. A new canvas has no palette object, so tests that need one call paint() first, while this
// one must look before any paint.
TEST_F(CanvasOnForm, PublishedPropertiesStartAtTheirDefaults) {
  EXPECT_EQ(canvas->getPenWidth(), 2);
  EXPECT_EQ(canvas->getEraserWidth(), 4);
  EXPECT_TRUE(canvas->getDrawing());
  EXPECT_EQ(canvas->DrawColorIndex(), 1);
  EXPECT_EQ(canvas->DrawColorMask(), DrawForeground);
  EXPECT_TRUE(canvas->getOpenHole());
  EXPECT_EQ(canvas->getColor0(), 0x000000u);
  EXPECT_EQ(canvas->getColor1(), 0x808080u);
  EXPECT_EQ(canvas->getColor14(), 0xFFFF00u);
  EXPECT_EQ(canvas->getColor15(), 0xFF0000u);
  EXPECT_EQ(canvas->getColor12(), 0xFFFFFFu);
  EXPECT_EQ(canvas->getColor13(), 0x808080u);
  // Background 1 is entry 1 * 16 = 16. TColor keeps blue in its high byte, so 0xFF0000 is blue.
  EXPECT_EQ(canvas->getBackgroundColor(1), 0xFF0000u);
  EXPECT_EQ(canvas->getSpeed(), 0u);
  EXPECT_EQ(canvas->getTitle(), "");
  EXPECT_EQ(canvas->getExtraInfo(), "");
  EXPECT_EQ(canvas->getInnerWidth(), 0);
  EXPECT_EQ(canvas->getInnerHeight(), 0);
  EXPECT_FALSE(canvas->AllowZoom());
  EXPECT_FALSE(canvas->AutoMove());
  EXPECT_FALSE(canvas->GetOnMouseDown());
  EXPECT_FALSE(canvas->GetOnFPSChange());
  EXPECT_EQ(canvas->getFPS(), 0);
  // No grid, no palette object yet, and colours waiting to be built.
  EXPECT_EQ(in.admin().cells, nullptr);
  EXPECT_EQ(in.palette().handle, nullptr);
  EXPECT_EQ(canvas->GetPalette(), nullptr);
  EXPECT_TRUE(in.colorChanged());
  // The engine's table and the palette hold the same colours.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(in.admin().colours[i] & 0xFFFFFF, canvas->getPaletteColor(i)) << i;
}

// Looks into the engine's own fields, so a setter and getter that merely agree with each other
// would not pass.
TEST_F(CanvasOnForm, SettingsAreStoredInTheEngine) {
  canvas->setPenWidth(7);
  canvas->setEraserWidth(9);
  canvas->setDrawing(false);
  canvas->setOpenHole(false);
  // Above the signed 32-bit range, so a detour through a signed or narrower type could change it.
  canvas->setSpeed(0xFFFFFFF0ul);
  EXPECT_EQ(in.admin().penWidth, 7);
  EXPECT_EQ(in.admin().eraserWidth, 9);
  EXPECT_EQ(in.admin().drawing, 0);
  EXPECT_EQ(in.admin().openHole, 0);
  EXPECT_EQ(canvas->getSpeed(), 0xFFFFFFF0ul);
  canvas->setDrawing(true);
  EXPECT_EQ(in.admin().drawing, 1);
  // The engine holds an integer, and the getter must take a value other than 1 as true too.
  in.admin().openHole = 5;
  EXPECT_TRUE(canvas->getOpenHole());
}

TEST_F(CanvasOnForm, ColourSettersWriteTheirEntriesOnly) {
  constexpr TColor kColour = 0x02123456;  // flag byte kept in the engine, dropped in the palette
  struct Case {
    const char* what;
    // The three setters share this signature, so one loop can drive them all.
    void (TTolpCanvas::*set)(int, TColor, bool);
    int index;
    // Entries the call must change; an empty set means the index is out of range.
    std::set<int> entries;
  } cases[] = {
      {"fore 0", &TTolpCanvas::setForeColor, 0, {0}},
      {"fore 7",
       &TTolpCanvas::setForeColor,
       7,
       {7, 23, 39, 55, 71, 87, 103, 119, 135, 151, 167, 183, 199, 215, 231, 247}},
      {"fore 16", &TTolpCanvas::setForeColor, 16, {}},
      {"fore -1", &TTolpCanvas::setForeColor, -1, {}},
      {"background 3", &TTolpCanvas::setBackgroundColor, 3, {48}},
      {"background 0", &TTolpCanvas::setBackgroundColor, 0, {0}},
      {"background -1", &TTolpCanvas::setBackgroundColor, -1, {}},
      {"background 16", &TTolpCanvas::setBackgroundColor, 16, {}},
      {"palette 255", &TTolpCanvas::setPaletteColor, 255, {255}},
      {"palette 256", &TTolpCanvas::setPaletteColor, 256, {}},
      {"palette -1", &TTolpCanvas::setPaletteColor, -1, {}},
  };
  paint();
  for (const Case& c : cases) {
    // Both tables are saved, since the flag byte can make them differ.
    TColor before[256], engineBefore[256];
    for (int i = 0; i < 256; ++i) {
      before[i] = canvas->getPaletteColor(i);
      engineBefore[i] = in.admin().colours[i];
    }
    // Clears the changed mark, which the restore at the end of the previous pass may have left
    // set. With the window validated as well, an update region found later comes from the setter
    // alone.
    canvas->initColor();
    ValidateRect(canvas->Handle(), nullptr);
    (canvas->*c.set)(c.index, kColour, true);
    // Goes through all 256 entries, so a setter that writes too many fails as well as one that
    // writes too few.
    for (int i = 0; i < 256; ++i) {
      if (c.entries.count(i) != 0) {
        EXPECT_EQ(canvas->getPaletteColor(i), 0x123456u) << c.what << " entry " << i;
        EXPECT_EQ(in.admin().colours[i], kColour) << c.what << " entry " << i;
      } else {
        EXPECT_EQ(canvas->getPaletteColor(i), before[i]) << c.what << " entry " << i;
        EXPECT_EQ(in.admin().colours[i], engineBefore[i]) << c.what << " entry " << i;
      }
    }
    // Out of range: not even marked as changed, nor repainted.
    const bool inRange = !c.entries.empty();
    EXPECT_EQ(GetUpdateRect(canvas->Handle(), nullptr, FALSE) != 0, inRange) << c.what;
    EXPECT_FALSE(in.colorChanged()) << c.what << ": redraw rebuilds at once";
    // Puts the old colours back without a redraw, so the next case starts from the same palette.
    for (int i : c.entries) canvas->setPaletteColor(i, before[i], false);
  }
}

TEST_F(CanvasOnForm, GettersReadThePaletteAndAnswerZeroOutOfRange) {
  // Entry 48 is background 3 with foreground 0 (3 * 16 + 0), which getBackgroundColor(3) reads
  // below.
  canvas->setPaletteColor(48, 0x030201, false);
  canvas->setPaletteColor(5, 0x0A0B0C, false);
  EXPECT_EQ(canvas->getBackgroundColor(3), 0x030201u);
  EXPECT_EQ(canvas->getForeColor(5), 0x0A0B0Cu);
  EXPECT_EQ(canvas->getPaletteColor(256), 0u);
  EXPECT_EQ(canvas->getPaletteColor(-1), 0u);
  EXPECT_EQ(canvas->getForeColor(16), 0u);
  EXPECT_EQ(canvas->getBackgroundColor(-1), 0u);
}

TEST_F(CanvasOnForm, AColourPropertyRepaintsAtOnceASetterWithoutRedrawOnlyMarks) {
  paint();
  ASSERT_FALSE(in.colorChanged());
  // Kept to show that marking alone leaves the existing palette object in place.
  HPALETTE built = in.palette().handle;

  canvas->setForeColor(1, 0x00FF00, false);
  EXPECT_TRUE(in.colorChanged());
  EXPECT_EQ(in.palette().handle, built) << "no rebuild";
  EXPECT_EQ(GetUpdateRect(canvas->Handle(), nullptr, FALSE), 0);

  canvas->setColor1(0x0000FF);
  EXPECT_FALSE(in.colorChanged());
  EXPECT_NE(GetUpdateRect(canvas->Handle(), nullptr, FALSE), 0);
  paint();
  // A wall cell of the border now shows red.
  ASSERT_EQ(in.cell(0, 0) & 0x0F, 1);
  // 0x0000FF has only its low byte set, which is red in a TColor.
  EXPECT_EQ(shownAt(0, 0), RGB(0xFF, 0, 0));
  EXPECT_EQ(canvas->getColor1(), 0x0000FFu);
}

TEST_F(CanvasOnForm, ColourChangesWithoutRedrawShowAfterTheNextStep) {
  paint();
  canvas->setForeColor(1, 0x00FF00, false);
  // The step both rebuilds the palette and draws, so no paint() is needed before the pixel is
  // read.
  canvas->move1step();
  EXPECT_FALSE(in.colorChanged());
  EXPECT_EQ(shownAt(0, 0), RGB(0, 0xFF, 0));
}

TEST_F(CanvasOnForm, GetPaletteIsThePaletteObject) {
  // Without this both sides would be null and the comparison would prove nothing.
  paint();
  EXPECT_EQ(canvas->GetPalette(), in.palette().handle);
  EXPECT_NE(canvas->GetPalette(), nullptr);
}

}  // namespace
