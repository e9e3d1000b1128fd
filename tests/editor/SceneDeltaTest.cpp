/*
 * Makes a delta between two saved states of a scene, applies it to the state it starts from and
 * expects the other state back byte for byte. The edit cases run on a 512 by 512 scene that has
 * already stepped, and also bound the size of the delta. The last test drops the scene and uses
 * plain byte vectors, so the delta may not rely on its input being a scene file.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SceneDelta.h"
#include "StandaloneScene.h"
#include "Tolpadmin.h"

namespace {

std::vector<uint8_t> bytesOf(StandaloneScene& scene) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(scene.admin.saveBytes(bytes));
  return bytes;
}

struct DeltaCase {
  const char* what;
  std::function<void(TolpAdmin&)> edit;
  size_t mostBytes;  // what the delta may hold; 0: at most the whole scene
};

class DeltaOfAnEdit : public testing::TestWithParam<DeltaCase> {};

// Each edit, both ways: the delta brings the exact bytes back, and costs
// about what the edit changed.
TEST_P(DeltaOfAnEdit, RebuildsTheSceneAndCostsWhatChanged) {
  const DeltaCase& c = GetParam();
  StandaloneScene scene;
  scene.buildDefault(512, 512);
  for (int i = 0; i < 30; ++i) scene.admin.step();  // a grain list out of creation order
  // Both states are complete saves, taken on either side of the edit, since the delta compares
  // bytes and knows nothing of the edit itself.
  const std::vector<uint8_t> before = bytesOf(scene);
  c.edit(scene.admin);
  const std::vector<uint8_t> after = bytesOf(scene);
  // An edit without effect would pass the checks below with a trivial delta, so the case stops
  // here.
  ASSERT_NE(before, after);

  for (const auto& [from, to] : {std::pair{&before, &after}, std::pair{&after, &before}}) {
    const SceneDelta delta = SceneDelta::between(*from, *to);
    EXPECT_EQ(delta.applyTo(*from), *to) << c.what;
    if (c.mostBytes == 0)
      EXPECT_LE(delta.size(), to->size() + 1024) << c.what;
    else
      EXPECT_LE(delta.size(), c.mostBytes) << c.what << ": " << delta.size() << " of " << to->size();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, DeltaOfAnEdit,
    testing::Values(
        DeltaCase{"a wall stroke", [](TolpAdmin& a) { a.paintLine(20, 400, 300, 410, 1, 2, DrawForeground); },
                  4096},
        DeltaCase{"walls over grains, which go",
                  [](TolpAdmin& a) {
                    // The rectangle is given by its corners, the deletion by its size: 300 - 100 +
                    // 1 = 201 columns and 170 - 150 + 1 = 21 rows.
                    a.paintRect(100, 150, 300, 170, 1, DrawForeground);
                    a.deleteGrains(100, 150, 201, 21);
                  },
                  64 * 1024},
        DeltaCase{"a pour",
                  [](TolpAdmin& a) {
                    // Tries a block of 100 cells and skips those whose low four bits already hold
                    // a wall or grain.
                    for (int y = 200; y < 210; ++y)
                      for (int x = 100; x < 110; ++x)
                        if ((a.cells[y * a.width + x] & 0x0F) == 0) a.addGrainAt(5, x, y);
                  },
                  4096},
        DeltaCase{"the speed", [](TolpAdmin& a) { a.speed = 77; }, 1024},
        DeltaCase{"a run, where every grain moves",
                  [](TolpAdmin& a) {
                    for (int i = 0; i < 5; ++i) a.step();
                  },
                  0},
        DeltaCase{"a longer title", [](TolpAdmin& a) { a.setTitle("a title of some length"); }, 0}),
    [](const testing::TestParamInfo<DeltaCase>& info) { return "case" + std::to_string(info.index); });

// Covers 16 ordered pairs, among them equal inputs, growing from and shrinking to nothing, and two
// changes far apart.
TEST(SceneDelta, AnyBytesComeBack) {
  const std::vector<uint8_t> empty;
  const std::vector<uint8_t> some(100, 7);
  std::vector<uint8_t> touched = some;
  touched[3] = 1;
  touched[90] = 2;
  const std::vector<uint8_t> longer(150, 7);
  const std::vector<uint8_t>* const all[] = {&empty, &some, &touched, &longer};
  for (const auto* from : all)
    for (const auto* to : all) EXPECT_EQ(SceneDelta::between(*from, *to).applyTo(*from), *to);
}

}  // namespace
