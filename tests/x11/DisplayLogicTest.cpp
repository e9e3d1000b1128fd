// The Linux display's logic that needs no X server: colours to pixels,
// scaling, placement, pacing and the hack's command line.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "HackOptions.h"
#include "PictureFit.h"
#include "PictureScaler.h"
#include "PixelFormat.h"
#include "StepPacer.h"
#include "TolpCellScale.h"

TEST(PixelFormat, PlacesEachComponentInItsMask) {
  const PixelFormat rgb24;                           // 0xFF0000, 0x00FF00, 0x0000FF
  EXPECT_EQ(rgb24.pixelOf(0x02123456u), 0x563412u);  // TColor is 0x00BBGGRR; the flag byte is dropped
  const PixelFormat bgr{0x0000FF, 0x00FF00, 0xFF0000};
  EXPECT_EQ(bgr.pixelOf(0x00123456u), 0x123456u);
  const PixelFormat argb{0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000};
  EXPECT_EQ(argb.pixelOf(0x02123456u), 0xFF563412u);
  const PixelFormat rgb565{0xF800, 0x07E0, 0x001F};
  EXPECT_EQ(rgb565.pixelOf(0x00FFFFFFu), 0xFFFFu);
  EXPECT_EQ(rgb565.pixelOf(0x0000007Fu), 0x7800u);  // 127 of 255 is 15.5 of 31: rounds to 16
  EXPECT_EQ(rgb565.pixelOf(0x00000000u), 0u);
}

TEST(ColourTable, RebuildsOnlyWhenColoursOrFormatChange) {
  TColor colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = static_cast<TColor>(i * 0x010101);
  ColourTable table;
  EXPECT_TRUE(table.update(colours, PixelFormat{}));
  EXPECT_FALSE(table.update(colours, PixelFormat{}));
  EXPECT_EQ(table[200], 0xC8C8C8u);
  colours[200] = 0x0000FF;  // red
  EXPECT_TRUE(table.update(colours, PixelFormat{}));
  EXPECT_EQ(table[200], 0xFF0000u);
  EXPECT_TRUE(table.update(colours, PixelFormat{0x0000FF, 0x00FF00, 0xFF0000}));
  EXPECT_EQ(table[200], 0x0000FFu);
}

namespace {

// A table that maps each cell byte to itself, so pictures show cell bytes.
ColourTable identityTable() {
  TColor colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = static_cast<TColor>(i) << 16;  // blue i
  ColourTable table;
  table.update(colours, PixelFormat{});
  return table;
}

}  // namespace

TEST(PictureScaler, ZoomRepeatsEachCellKTimesKAndShrinkPicksTheNearest) {
  const std::vector<uint8_t> cells = {1, 2, 3,  //
                                      4, 5, 6};
  const ColourTable table = identityTable();
  PictureScaler scaler;

  scaler.setSizes(3, 2, 6, 4);
  std::vector<uint32_t> zoomed(8 * 4, 0xDEAD);  // rows 8 apart: the padding stays untouched
  scaler.paint(cells.data(), table, zoomed.data(), 8);
  const std::vector<uint32_t> zoomedWanted = {1, 1, 2, 2, 3, 3, 0xDEAD, 0xDEAD,  //
                                              1, 1, 2, 2, 3, 3, 0xDEAD, 0xDEAD,  //
                                              4, 4, 5, 5, 6, 6, 0xDEAD, 0xDEAD,  //
                                              4, 4, 5, 5, 6, 6, 0xDEAD, 0xDEAD};
  EXPECT_EQ(zoomed, zoomedWanted);
  EXPECT_EQ(scaler.cellColumn(5), 2);
  EXPECT_EQ(scaler.cellRow(2), 1);

  scaler.setSizes(3, 2, 2, 1);  // as the canvas maps: cell = picture pixel * grid / picture
  std::vector<uint32_t> shrunk(2);
  scaler.paint(cells.data(), table, shrunk.data(), 2);
  EXPECT_EQ(shrunk, (std::vector<uint32_t>{1, 2}));
}

// A frame converts only the pixels showing changed cells: for every area of a
// small grid, at whole zooms, an uneven stretch and a shrink, painting just
// the pixels that show the area, after its cells changed, gives the picture
// of the new cells whole.
TEST(PictureScaler, ThePixelsShowingAnAreaAreExactlyTheOnesItsCellsChange) {
  constexpr int32_t kWidth = 5, kHeight = 4;
  struct Sizes {
    int32_t pictureWidth, pictureHeight;
  };
  const ColourTable table = identityTable();
  for (Sizes sizes : {Sizes{5, 4}, Sizes{10, 8}, Sizes{15, 12}, Sizes{12, 7}, Sizes{3, 2}}) {
    PictureScaler scaler;
    scaler.setSizes(kWidth, kHeight, sizes.pictureWidth, sizes.pictureHeight);
    const size_t perRow = static_cast<size_t>(sizes.pictureWidth);
    std::vector<uint8_t> before(kWidth * kHeight);
    for (size_t i = 0; i < before.size(); ++i) before[i] = static_cast<uint8_t>(i + 1);
    std::vector<uint32_t> picture(perRow * static_cast<size_t>(sizes.pictureHeight));
    for (int32_t x = 0; x < kWidth; ++x)
      for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t w = 1; x + w <= kWidth; ++w)
          for (int32_t h = 1; y + h <= kHeight; ++h) {
            std::vector<uint8_t> after = before;
            for (int32_t row = y; row < y + h; ++row)
              for (int32_t column = x; column < x + w; ++column) after[row * kWidth + column] += 100;
            scaler.paint(before.data(), table, picture.data(), perRow);
            const PictureRect part = scaler.pixelsShowing(CellRect{x, y, w, h});
            if (part.width > 0 && part.height > 0)
              scaler.paint(after.data(), table, picture.data(), perRow, part);
            std::vector<uint32_t> whole(picture.size());
            scaler.paint(after.data(), table, whole.data(), perRow);
            ASSERT_EQ(picture, whole) << sizes.pictureWidth << "x" << sizes.pictureHeight << " pixels, cells "
                                      << x << "," << y << " " << w << "x" << h;
          }
  }
}

TEST(Placement, DefaultSceneGridIsCutToTheWindowInCells) {
  struct Case {
    TolpGridSize requested;
    int32_t zoom, windowWidth, windowHeight;
    TolpGridSize wanted;
  } cases[] = {
      {{240, 260}, 1, 1024, 768, {240, 260}},
      {{240, 260}, 2, 1024, 768, {240, 260}},
      {{240, 260}, 3, 640, 480, {212, 160}},  // 213 cells fit, rounded down to a multiple of 4
      {{240, 260}, 1, 200, 150, {200, 150}},
      {{240, 260}, 1, 20, 10, {32, 32}},  // never below 32 cells a side
      {{10, 10}, 1, 1024, 768, {32, 32}},
  };
  for (const Case& c : cases) {
    const TolpGridSize grid = defaultSceneGrid(c.requested, c.zoom, c.windowWidth, c.windowHeight);
    EXPECT_EQ(grid.width, c.wanted.width) << c.zoom << " " << c.windowWidth;
    EXPECT_EQ(grid.height, c.wanted.height) << c.zoom << " " << c.windowHeight;
  }
}

TEST(Placement, PictureShrinksToTheWindowAndIsCentredOrPlacedInside) {
  EXPECT_EQ(centredPicture(240, 260, 2, 1024, 768), (PictureRect{272, 124, 480, 520}));
  EXPECT_EQ(centredPicture(280, 273, 1, 152, 112), (PictureRect{0, 0, 152, 112}));
  EXPECT_EQ(centredPicture(280, 100, 1, 152, 112), (PictureRect{0, 6, 152, 100}));  // each side on its own
  EXPECT_EQ(centredPicture(241, 260, 1, 1024, 768), (PictureRect{391, 254, 241, 260}));

  static int draws;
  draws = 0;
  auto counting = [] { return 1000 + draws++; };
  // x first: 1000 % (1024 - 241), then 1001 % (768 - 260).
  EXPECT_EQ(randomlyPlaced(PictureRect{0, 0, 241, 260}, 1024, 768, counting),
            (PictureRect{217, 493, 241, 260}));
  EXPECT_EQ(draws, 2);
  // No room on a side: 0 there, and nothing drawn for it.
  EXPECT_EQ(randomlyPlaced(PictureRect{0, 0, 1024, 260}, 1024, 768, counting),
            (PictureRect{0, 494, 1024, 260}));
  EXPECT_EQ(draws, 3);
}

TEST(Placement, ZoomFollowsTheScreensDpi) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 1},   {96, 1},  {120, 1}, {144, 1}, {167, 1},
                                               {168, 2}, {192, 2}, {263, 2}, {264, 3}, {288, 3}};
  for (auto [dpi, zoom] : cases) EXPECT_EQ(tolpCellScaleForDpi(dpi), zoom) << dpi;
}

TEST(StepPacer, StepsAtMostOncePerIntervalAcrossTheClocksWrap) {
  StepPacer pacer;
  pacer.setInterval(20);
  EXPECT_TRUE(pacer.takeStep(0xFFFFFFF0u));
  EXPECT_FALSE(pacer.takeStep(0x00000003u));  // 19 ms later
  EXPECT_EQ(pacer.untilDue(0x00000003u), 1u);
  EXPECT_EQ(pacer.untilDue(0x00000004u), 0u);
  EXPECT_TRUE(pacer.takeStep(0x00000010u));  // 32 ms later
  EXPECT_EQ(pacer.untilDue(0x00000010u), 20u);

  StepPacer fast;  // interval 0: every call is a step
  EXPECT_TRUE(fast.takeStep(5));
  EXPECT_TRUE(fast.takeStep(5));
  EXPECT_EQ(fast.untilDue(5), 0u);
}

TEST(StepPacer, CountsTheStepsOfEachWindowOfASecond) {
  StepPacer pacer;
  pacer.setInterval(20);
  uint32_t now = 5000;
  EXPECT_TRUE(pacer.takeStep(now));  // closes the first window at once, with one step
  EXPECT_EQ(pacer.framesPerSecond(), 1u);
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(pacer.takeStep(now += 20));  // the 50th closes the window
  EXPECT_EQ(pacer.framesPerSecond(), 50u);
}

TEST(HackOptions, ParsesTheDisplayHackCommandLine) {
  const HackOptions defaults = parseHackOptions({});
  EXPECT_FALSE(defaults.windowId);
  EXPECT_EQ(defaults.size.width, 240);
  EXPECT_EQ(defaults.size.height, 260);
  EXPECT_EQ(defaults.speed, 20);
  EXPECT_TRUE(defaults.wander);
  EXPECT_EQ(defaults.interval, 20);
  EXPECT_FALSE(defaults.save);
  EXPECT_EQ(defaults.zoom, 0);

  const HackOptions o =
      parseHackOptions({"-window-id", "0x2a",    "--root", "-file", "a.tolp",     "--file",    "b.tolp",
                        "-size",      "320x200", "-speed", "0",     "-no-wander", "-interval", "5",
                        "-save",      "-zoom",   "3",      "-fps",  "-steps",     "7"});
  EXPECT_EQ(*o.windowId, 42u);
  EXPECT_TRUE(o.root);
  EXPECT_EQ(o.files, (std::vector<std::string>{"a.tolp", "b.tolp"}));
  EXPECT_EQ(o.size.width, 320);
  EXPECT_EQ(o.size.height, 200);
  EXPECT_EQ(o.speed, 0);
  EXPECT_FALSE(o.wander);
  EXPECT_EQ(o.interval, 5);
  EXPECT_TRUE(o.save);
  EXPECT_EQ(o.zoom, 3);
  EXPECT_TRUE(o.showFps);
  EXPECT_EQ(*o.steps, 7);
  EXPECT_FALSE(o.version);
  EXPECT_TRUE(parseHackOptions({"--version"}).version);

  const std::vector<std::vector<std::string>> bad = {
      {"-speed"},      {"-speed", "fast"},  {"-speed", "-1"}, {"-size", "320"}, {"-size", "0x10"},
      {"-zoom", "65"}, {"-window-id", "0"}, {"-bogus"},       {"file.tolp"},    {"-interval", "3s"},
  };
  for (const auto& arguments : bad) EXPECT_THROW(parseHackOptions(arguments), UsageError) << arguments[0];
}

// A frame converts just the changed cells the grid's changes name: at whole
// zooms, an uneven stretch and a shrink, painting the changed tiles over the
// last picture gives the picture of the new cells whole. The grid is one
// full tile and a part of one wide.
TEST(PictureScaler, PaintingTheChangedTilesGivesTheNewPicture) {
  constexpr int32_t kWidth = 40, kHeight = 3;
  struct Sizes {
    int32_t pictureWidth, pictureHeight;
  };
  const ColourTable table = identityTable();
  std::mt19937 random(7);
  for (Sizes sizes : {Sizes{40, 3}, Sizes{80, 6}, Sizes{120, 9}, Sizes{100, 5}, Sizes{17, 2}}) {
    PictureScaler scaler;
    scaler.setSizes(kWidth, kHeight, sizes.pictureWidth, sizes.pictureHeight);
    const size_t perRow = static_cast<size_t>(sizes.pictureWidth);
    std::vector<uint8_t> cells(kWidth * kHeight, 1);
    std::vector<uint32_t> picture(perRow * static_cast<size_t>(sizes.pictureHeight));
    GridChanges changes;
    changes.collect(cells.data(), kWidth, kHeight);
    scaler.paint(cells.data(), table, picture.data(), perRow);
    for (int frame = 0; frame < 50; ++frame) {
      for (int i = frame % 7; i > 0; --i) cells[random() % cells.size()] = static_cast<uint8_t>(random());
      changes.collect(cells.data(), kWidth, kHeight, [&](const GridChanges::ChangedTile& tile) {
        scaler.paint(cells.data(), table, picture.data(), perRow, tile);
      });
      std::vector<uint32_t> whole(picture.size());
      scaler.paint(cells.data(), table, whole.data(), perRow);
      ASSERT_EQ(picture, whole) << sizes.pictureWidth << "x" << sizes.pictureHeight << " pixels, frame "
                                << frame;
    }
  }
}
