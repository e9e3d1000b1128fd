/*
 * Builds six scenes and lists them with their file names. Apart from the hourglass, which starts
 * from the engine's default scene, each builder makes a walled grid, paints backgrounds and then
 * obstacles, loads a move rule for its grain types, pours the grains and shuffles them. The order
 * matters: later paint covers earlier paint, and pouring skips cells that are taken, so obstacles
 * have to stand before the grains come. Colours and texts are set last and do not touch the cells.
 */
#include "GalleryScenes.h"

#include "GalleryKit.h"
#include "TolpDefaults.h"

namespace {

// Rule templates by what their grains do.
constexpr int32_t kFalls = 0;
constexpr int32_t kPilesSteeply = 1;
constexpr int32_t kSpreads = 2;
constexpr int32_t kClings = 4;

constexpr uint8_t kWall = 1;

void describe(TolpAdmin& admin, const char* title, const char* extraInfo) {
  admin.setTitle(title);
  admin.setExtraInfo(extraInfo);
}

// The grid, the barrier and the sand come from buildDefault; here the scene gets its speed,
// colours and texts, and no rule is loaded or grain poured.
std::unique_ptr<StandaloneScene> hourglass() {
  auto scene = std::make_unique<StandaloneScene>();
  scene->buildDefault(200, 240);
  TolpAdmin& a = scene->admin;
  a.speed = kDefaultSpeed;
  setBackgroundColour(a, 0, rgb(12, 14, 32));
  setForegroundColour(a, kWall, rgb(120, 82, 48));
  setForegroundColour(a, 12, rgb(232, 196, 120));
  setForegroundColour(a, 13, rgb(250, 236, 190));
  setForegroundColour(a, 14, rgb(214, 160, 84));
  setForegroundColour(a, 15, rgb(176, 112, 60));
  describe(a, "Hourglass",
           "Sand rests on a barrier that opens now and then, runs down the ramps into the cup, "
           "and comes back in from the top.");
  return scene;
}

std::unique_ptr<StandaloneScene> rain() {
  constexpr int32_t kWidth = 240, kHeight = 180, kCloudRow = 14, kDrain = 165;
  auto scene = walledScene(kWidth, kHeight, kDefaultSpeed);
  TolpAdmin& a = scene->admin;
  // Background 0 is left out of the ramp, since the bands painted below use 1 to 8.
  setBackgroundRamp(a, 1, 8, rgb(20, 24, 48), rgb(92, 96, 140));
  paintBackgroundBands(a, 1, kHeight - 2, 1, 8);

  // Hills with three lakes' hollows and a drain in the deepest valley.
  const Profile ground({{0, 118},
                        {30, 140},
                        {55, 112},
                        {85, 150},
                        {110, 126},
                        {140, 120},
                        {165, 158},
                        {190, 130},
                        {215, 146},
                        {239, 108}});
  // The last row inside the border, which takes up row kHeight - 1.
  const auto bottom = [](int32_t) { return kHeight - 2; };
  constexpr uint8_t kGrass = 6, kEarth = 5;
  // Three fills over one another, each starting lower, leave layers: 2 rows of grass, 14 of earth,
  // and wall below. In column 30 the ground is at row 140, so grass takes 140 and 141, earth 142
  // to 155 and wall 156 to 178. The lowest ground, 158, still leaves room for the wall from 174
  // on.
  fillColumns(a, 1, kWidth - 2, ground, bottom, kGrass);
  fillColumns(
      a, 1, kWidth - 2, [&](int32_t x) { return ground(x) + 2; }, bottom, kEarth);
  fillColumns(
      a, 1, kWidth - 2, [&](int32_t x) { return ground(x) + 16; }, bottom, kWall);
  // Clears columns 164 to 166 from row 157 to row 178. It has to follow the fills, which would
  // close the drain again.
  fillArea(a, kDrain - 1, ground(kDrain) - 1, kDrain + 1, kHeight - 2, 0);

  // The cloud: a roof full of holes that falls away both sides of the drain's
  // column, where the drained water comes back in; it runs down the roof and
  // drips through the holes as it goes.
  constexpr uint8_t kCloud = 7;
  a.paintLine(kDrain, 5, 1, kCloudRow, kCloud, 1, 0xF0);
  a.paintLine(kDrain, 5, kWidth - 1, kCloudRow - 4, kCloud, 1, 0xF0);
  // A hole in every sixth column, but none within 16 columns of the drain, so that the returning
  // water lands on closed roof and runs along it. Columns 148 and 184 are the nearest holes; 154
  // to 178 stay shut.
  for (int32_t x = 4; x < kWidth - 2; x += 6)
    if (x < kDrain - 16 || x > kDrain + 16) fillArea(a, x, 1, x, kCloudRow, 0);

  // Both types get the same rule and differ in colour alone, which makes the water shimmer.
  const std::vector<uint8_t> water{2, 3};
  for (uint8_t type : water) a.loadTemplate(type, a.templates[kSpreads]);
  // Rows 16 to 60 lie between the cloud, which ends at row 14, and the highest ground at row 108.
  // With a spacing of 7, one cell in seven gets a grain.
  pourGrains(a, 1, 16, kWidth - 2, 60, water, 7);
  a.shuffleGrains();

  setForegroundColour(a, kWall, rgb(70, 62, 58));
  setForegroundColour(a, kEarth, rgb(110, 76, 44));
  setForegroundColour(a, kGrass, rgb(70, 150, 60));
  setForegroundColour(a, kCloud, rgb(150, 154, 170));
  setForegroundColour(a, 2, rgb(90, 160, 240));
  setForegroundColour(a, 3, rgb(150, 200, 255));
  describe(a, "Rain on a landscape",
           "Water spreads as it falls, fills the hollows into lakes, and what reaches the drain "
           "rains down from the cloud again.");
  return scene;
}

// A cap over rising grains: an upside-down V with its tip at (x, y).
void paintCap(TolpAdmin& a, int32_t x, int32_t y, int32_t halfWidth, uint8_t value) {
  // The arms drop one row for every two columns. For a tip at (50, 150) and a half width of 22
  // they end at (28, 161) and (72, 161).
  a.paintLine(x - halfWidth, y + halfWidth / 2, x, y, value, 2, 0xF0);
  a.paintLine(x, y, x + halfWidth, y + halfWidth / 2, value, 2, 0xF0);
}

std::unique_ptr<StandaloneScene> bubbles() {
  constexpr int32_t kWidth = 160, kHeight = 240;
  auto scene = walledScene(kWidth, kHeight, kDefaultSpeed);
  TolpAdmin& a = scene->admin;
  setBackgroundRamp(a, 1, 10, rgb(24, 90, 120), rgb(4, 16, 40));
  paintBackgroundBands(a, 1, kHeight - 2, 1, 10);

  constexpr uint8_t kRock = 5, kWeed = 6, kJelly = 11;
  const auto bottom = [](int32_t) { return kHeight - 2; };
  // The two rocks leave columns 41 to 117 of the floor open; towards that gap they thin out to 3
  // rows, 236 to 238.
  fillColumns(a, 1, 40, Profile({{1, 206}, {20, 214}, {40, 236}}), bottom, kRock);
  fillColumns(a, 118, kWidth - 2, Profile({{118, 236}, {140, 208}, {158, 200}}), bottom, kRock);
  a.paintLine(14, 208, 20, 150, kWeed, 1, 0xF0);
  a.paintLine(20, 150, 12, 110, kWeed, 1, 0xF0);
  a.paintLine(146, 202, 138, 160, kWeed, 1, 0xF0);
  paintCap(a, 50, 150, 22, kJelly);
  paintCap(a, 112, 112, 24, kJelly);
  paintCap(a, 62, 70, 20, kJelly);
  a.paintLine(100, 40, 140, 24, kRock, 2, 0xF0);

  // Bubbles follow falling rules turned upside down; one kind wobbles.
  loadUpsideDownTemplate(a, 12, kFalls);
  // Types 13 and 14 share a rule and differ in colour alone.
  loadUpsideDownTemplate(a, 13, kSpreads);
  loadUpsideDownTemplate(a, 14, kSpreads);
  // The rectangle reaches into both rocks. pourGrains leaves taken cells as they are, so the rocks
  // keep their shape.
  pourGrains(a, 30, 180, 130, kHeight - 3, {12, 13, 14}, 3);
  a.shuffleGrains();

  setForegroundColour(a, kRock, rgb(84, 72, 64));
  setForegroundColour(a, kWeed, rgb(40, 140, 80));
  setForegroundColour(a, kJelly, rgb(220, 110, 180));
  setForegroundColour(a, kWall, rgb(30, 40, 56));
  setForegroundColour(a, 12, rgb(236, 248, 255));
  setForegroundColour(a, 13, rgb(150, 220, 240));
  setForegroundColour(a, 14, rgb(100, 180, 230));
  describe(a, "Rising bubbles",
           "Falling rules turned upside down: bubbles rise, gather under the caps, froth at the "
           "surface and come back in from the bottom.");
  return scene;
}

std::unique_ptr<StandaloneScene> stickyCave() {
  constexpr int32_t kWidth = 240, kHeight = 200;
  auto scene = walledScene(kWidth, kHeight, kDefaultSpeed);
  TolpAdmin& a = scene->admin;
  setBackgroundRamp(a, 1, 4, rgb(26, 20, 18), rgb(10, 8, 8));
  paintBackgroundBands(a, 1, kHeight - 2, 1, 4);

  // Roof and floor slope towards two shafts, which let the grains go round.
  const Profile ceiling({{0, 44}, {30, 30}, {63, 12}, {100, 40}, {130, 46}, {183, 12}, {239, 42}});
  const Profile floor({{0, 152}, {30, 170}, {63, 188}, {100, 166}, {130, 160}, {183, 188}, {239, 150}});
  const auto top = [](int32_t) { return 1; };
  const auto bottom = [](int32_t) { return kHeight - 2; };
  constexpr uint8_t kRim = 5;
  // Rim first, then wall two rows short of it, which leaves a rim two cells thick along the cave.
  // In column 30 the roof is wall to row 28 and rim in 29 and 30; the floor is rim in 170 and 171
  // and wall from 172 on.
  fillColumns(a, 1, kWidth - 2, top, ceiling, kRim);
  fillColumns(
      a, 1, kWidth - 2, top, [&](int32_t x) { return ceiling(x) - 2; }, kWall);
  fillColumns(a, 1, kWidth - 2, floor, bottom, kRim);
  fillColumns(
      a, 1, kWidth - 2, [&](int32_t x) { return floor(x) + 2; }, bottom, kWall);
  // A pillar and two ledges to cling to, and two shafts through floor and
  // roof that let the grains fall round again.
  fillColumns(a, 114, 120, ceiling, floor, kRim);
  a.paintLine(1, 90, 40, 100, kRim, 3, 0xF0);
  a.paintLine(238, 100, 200, 112, kRim, 3, 0xF0);
  // The shafts stand where the profiles have the roof highest, row 12, and the floor lowest, row
  // 188, so both slopes lead to them. Each is 9 columns wide: the first clears columns 59 to 67,
  // rows 1 to 13 and 187 to 198. They come after the fills, which would close them.
  for (int32_t shaft : {63, 183}) {
    fillArea(a, shaft - 4, 1, shaft + 4, ceiling(shaft) + 1, 0);
    fillArea(a, shaft - 4, floor(shaft) - 1, shaft + 4, kHeight - 2, 0);
  }

  // Amber grains cling; blue drops fall round and round past them.
  a.loadTemplate(12, a.templates[kClings]);
  a.loadTemplate(13, a.templates[kFalls]);
  // The rectangle crosses roof, pillar and ledges, where nothing is poured. The two types
  // alternate, so their numbers differ by one grain at most.
  pourGrains(a, 1, 20, kWidth - 2, 150, {12, 13}, 8);
  a.shuffleGrains();

  setForegroundColour(a, kWall, rgb(48, 40, 36));
  setForegroundColour(a, kRim, rgb(96, 80, 66));
  setForegroundColour(a, 12, rgb(240, 180, 70));
  setForegroundColour(a, 13, rgb(110, 170, 250));
  describe(a, "Sticky cave",
           "Amber grains cling where rock or grains hold them above and beside, and build steep "
           "crusts; blue drops that only fall run round through the cave past them.");
  return scene;
}

std::unique_ptr<StandaloneScene> mixing() {
  constexpr int32_t kWidth = 200, kHeight = 200, kMiddle = kWidth / 2;
  auto scene = walledScene(kWidth, kHeight, kDefaultSpeed);
  TolpAdmin& a = scene->admin;
  setBackgroundRamp(a, 1, 6, rgb(30, 26, 40), rgb(60, 50, 70));
  paintBackgroundBands(a, 1, kHeight - 2, 1, 6);

  // A roof that parts what comes round again, two hoppers, pegs, a basin.
  a.paintLine(kMiddle, 6, kMiddle - 24, 22, kWall, 2, 0xF0);
  a.paintLine(kMiddle, 6, kMiddle + 24, 22, kWall, 2, 0xF0);
  // Each hopper is two lines that stop short of each other at row 70: columns 47 and 53 on the
  // left, 147 and 153 on the right. The gap between them is the mouth.
  a.paintLine(1, 30, 47, 70, kWall, 2, 0xF0);
  a.paintLine(kMiddle, 30, 53, 70, kWall, 2, 0xF0);
  a.paintLine(kMiddle, 30, 147, 70, kWall, 2, 0xF0);
  a.paintLine(kWidth - 1, 30, 153, 70, kWall, 2, 0xF0);
  constexpr uint8_t kPeg = 5;
  // Pegs are 5 cells wide and 24 columns apart. Odd rows move by half of that, so a peg stands
  // below the gap of the row above: 12 to 16 and 36 to 40, then 24 to 28.
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t x = 12 + (row % 2) * 12; x < kWidth - 8; x += 24)
      fillArea(a, x, 86 + 15 * row, x + 4, 86 + 15 * row, kPeg);
  a.paintLine(1, 150, kMiddle - 2, 186, kWall, 2, 0xF0);
  a.paintLine(kWidth - 1, 150, kMiddle + 2, 186, kWall, 2, 0xF0);
  // The basin's outlet, columns 99 to 101. Cut after both slopes, so that nothing of their thick
  // ends stays in it.
  fillArea(a, kMiddle - 1, 180, kMiddle + 1, kHeight - 2, 0);

  constexpr uint8_t kSand = 12, kWater = 13;
  a.loadTemplate(kSand, a.templates[kPilesSteeply]);
  a.loadTemplate(kWater, a.templates[kSpreads]);
  // A spacing of 1 fills each empty cell. Sand stays left of the middle and water right of it,
  // with columns 99 to 101 free between them, and both end at row 29, just above the start of the
  // hoppers.
  pourGrains(a, 2, 8, kMiddle - 2, 29, {kSand}, 1);
  pourGrains(a, kMiddle + 2, 8, kWidth - 3, 29, {kWater}, 1);
  a.shuffleGrains();

  setForegroundColour(a, kWall, rgb(150, 150, 160));
  setForegroundColour(a, kPeg, rgb(200, 200, 90));
  setForegroundColour(a, kSand, rgb(236, 150, 60));
  setForegroundColour(a, kWater, rgb(70, 150, 240));
  describe(a, "Mixing",
           "Two kinds of grain with their own rules: sand piles steeply, water spreads flat. "
           "They meet in the basin and come round mixed.");
  return scene;
}

std::unique_ptr<StandaloneScene> marbleRun() {
  constexpr int32_t kWidth = 200, kHeight = 260, kRamps = 5;
  auto scene = walledScene(kWidth, kHeight, kDefaultSpeed);
  TolpAdmin& a = scene->admin;
  setBackgroundRamp(a, 1, 8, rgb(16, 30, 36), rgb(40, 62, 60));
  paintBackgroundBands(a, 1, kHeight - 2, 1, 8);

  // Ramps down to the right and to the left in turn, each leaving a gap at
  // its low end; off the last one the marbles fall through the floor and
  // come back onto the first.
  for (int32_t i = 0; i < kRamps; ++i) {
    // A ramp drops 40 rows and the next begins 46 below its start, so 6 rows lie between a low end
    // and the next high end. The first runs from (1, 22) to (178, 62), the second from (198, 68)
    // to (21, 108).
    const int32_t y = 22 + 46 * i;
    if (i % 2 == 0)
      a.paintLine(1, y, kWidth - 22, y + 40, kWall, 2, 0xF0);
    else
      a.paintLine(kWidth - 2, y, 21, y + 40, kWall, 2, 0xF0);
  }

  const std::vector<uint8_t> marbles{2, 3, 4, 5, 6, 7};
  for (uint8_t type : marbles) a.loadTemplate(type, a.templates[kFalls]);
  pourGrains(a, 2, 3, 80, 22, marbles, 1);
  a.shuffleGrains();

  setForegroundColour(a, kWall, rgb(176, 128, 72));
  // One colour for each entry of `marbles`, in the same order; the loop below indexes both with i,
  // so a new marble type needs a colour here as well.
  const TColor colours[] = {rgb(240, 70, 70),  rgb(250, 170, 50), rgb(240, 230, 80),
                            rgb(90, 210, 100), rgb(80, 160, 250), rgb(190, 110, 240)};
  for (size_t i = 0; i < marbles.size(); ++i) setForegroundColour(a, marbles[i], colours[i]);
  describe(a, "Marble run",
           "Marbles roll down ramp after ramp, drop off each low end onto the next, and fall "
           "through the floor back to the top.");
  return scene;
}

}  // namespace

// The table is made on the first call and lives until the program ends, so the reference stays
// valid. It holds functions, so no scene is built until a caller runs `build`.
const std::vector<GalleryScene>& galleryScenes() {
  static const std::vector<GalleryScene> scenes{
      {"hourglass.tolp", hourglass},    {"rain.tolp", rain},     {"bubbles.tolp", bubbles},
      {"sticky-cave.tolp", stickyCave}, {"mixing.tolp", mixing}, {"marble-run.tolp", marbleRun},
  };
  return scenes;
}
