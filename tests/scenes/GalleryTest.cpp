// The shipped gallery scenes: each loads, keeps every grain over a long run,
// survives a save and load byte for byte, and is exactly what the generator
// makes today.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "GalleryScenes.h"
#include "SceneFiles.h"
#include "ScratchFolder.h"
#include "WholeFiles.h"

namespace {

namespace fs = std::filesystem;

fs::path shipped(const std::string& name) {
  return fs::path(TOLP_SCENES_DIR) / name;
}

using TypeCounts = std::array<int32_t, TolpAdmin::kTypes>;

// Grain entries by type, and cells that show each type.
struct GrainCensus {
  TypeCounts entries{};
  TypeCounts shownCells{};
  // Smaller than the grain count when two entries name the same cell.
  size_t distinctPositions = 0;
};

// Counts the grain list and the grid separately, so that a grain lost from one of them, or drawn
// over by another, shows up as a disagreement between the two.
GrainCensus census(const TolpAdmin& admin) {
  GrainCensus result;
  std::set<uint32_t> positions;
  for (int32_t i = 0; i < admin.grainCount; ++i) {
    const uint32_t entry = admin.grains[i];
    ++result.entries[entry >> TolpAdmin::kPositionBits];
    positions.insert(entry & TolpAdmin::kPositionMask);
  }
  result.distinctPositions = positions.size();
  // The low four bits of a cell give its type, whatever the upper bits hold: 0x2C counts as type
  // 12.
  for (int32_t p = 0; p < admin.width * admin.height; ++p) ++result.shownCells[admin.cells[p] & 0x0F];
  return result;
}

// The types that have grains; the others may be painted scenery.
std::vector<int> grainTypes(const GrainCensus& census) {
  std::vector<int> types;
  for (int type = 0; type < TolpAdmin::kTypes; ++type)
    if (census.entries[type] > 0) types.push_back(type);
  return types;
}

std::vector<std::string> galleryFileNames() {
  std::vector<std::string> names;
  for (const GalleryScene& scene : galleryScenes()) names.push_back(scene.fileName);
  return names;
}

TEST(Gallery, GeneratorRebuildsTheShippedFilesExactly) {
  ScratchFolder folder;
  // Both paths are quoted so that the shell keeps a path with spaces in one piece.
  const std::string command = std::string("\"") + TOLP_MAKE_GALLERY + "\" \"" + folder.dir().string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Without this, an empty list would let the loop below pass with nothing compared.
  ASSERT_GE(galleryFileNames().size(), 6u);
  for (const std::string& name : galleryFileNames()) {
    const std::vector<uint8_t> rebuilt = readBytes(folder.path(name));
    // An unreadable file reads as empty, so two missing files would compare equal if this were not
    // ruled out first.
    ASSERT_FALSE(rebuilt.empty()) << name;
    EXPECT_TRUE(rebuilt == readBytes(shipped(name))) << name << " differs: run scripts/make-gallery.sh";
  }
}

// From here on the name means this fixture. galleryFileNames() uses the GalleryScene of an
// included header, so it has to stay above this class.
class GalleryScene : public testing::TestWithParam<std::string> {
protected:
  std::unique_ptr<StandaloneScene> load() { return readScene(shipped(GetParam()).string()); }
};

TEST_P(GalleryScene, IsAVersion4SceneWithATitleAndGrains) {
  auto scene = load();
  EXPECT_EQ(scene->version(), '4');
  const TolpAdmin& a = scene->admin;
  EXPECT_STRNE(a.getTitle(), "");
  EXPECT_STRNE(a.getExtraInfo(), "");
  EXPECT_GT(a.grainCount, 1000);
  EXPECT_GE(a.width, 160);
  EXPECT_LE(a.width, 320);
  EXPECT_EQ(a.width % 4, 0);
  EXPECT_GE(a.height, 160);
  EXPECT_LE(a.height, 320);
}

TEST_P(GalleryScene, SavesAndLoadsByteForByte) {
  ScratchFolder folder;
  const fs::path copy = folder.path("copy.tolp");
  // Loading and saving with no step in between must lose nothing, so the copy is compared with the
  // shipped file itself.
  writeScene(*load(), copy.string());
  EXPECT_TRUE(readBytes(copy) == readBytes(shipped(GetParam())));
}

// Every grain still listed, each in a cell of its own that shows its type.
TEST_P(GalleryScene, KeepsEveryGrainOverTenThousandSteps) {
  auto scene = load();
  TolpAdmin& a = scene->admin;
  const int32_t grains = a.grainCount;
  const GrainCensus before = census(a);
  // The shown cells can stand for grains only if no scenery is painted in the same type, so that
  // is settled before the run; otherwise the counts afterwards would prove nothing.
  for (int type : grainTypes(before))
    ASSERT_EQ(before.shownCells[type], before.entries[type]) << "type " << type << " before";
  for (int i = 0; i < 10000; ++i) a.step();
  const GrainCensus after = census(a);
  EXPECT_EQ(a.grainCount, grains);
  // As many positions as grains means that no two grains ended in the same cell.
  EXPECT_EQ(after.distinctPositions, static_cast<size_t>(grains));
  EXPECT_EQ(after.entries, before.entries);
  for (int type : grainTypes(before))
    EXPECT_EQ(after.shownCells[type], after.entries[type]) << "type " << type << " after";
}

INSTANTIATE_TEST_SUITE_P(Shipped, GalleryScene, testing::ValuesIn(galleryFileNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so a file called "two-words.tolp" would give "two_words".
                           std::string name = fs::path(info.param).stem().string();
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
