// Writes the fuzzer's seed corpus, small valid scene files of both versions,
// into the folder named on the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "GridPicture.h"
#include "SceneLayout.h"

namespace {

bool writeSeed(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes) {
  const std::string path = folder + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The close stands first so that it runs even after a short write. Its result counts too,
  // because buffered bytes may not reach the file until then.
  return std::fclose(file) == 0 && written;
}

std::vector<uint8_t> defaultScene() {
  TestEngine engine(32, 32);
  engine.admin.buildScene();
  engine.admin.setTitle("default scene");
  V4Layout layout;
  layout.width = 32;
  layout.height = 32;
  layout.wallRow = engine.admin.wallRow;
  // Copies 16 * 256 = 4096 consecutive entries, flattening the two-dimensional table.
  layout.moves.assign(&engine.admin.moves[0][0], &engine.admin.moves[0][0] + 16 * 256);
  layout.colours.assign(engine.admin.colours, engine.admin.colours + 256);
  layout.title = engine.admin.getTitle();
  layout.grains = engine.grainList();
  layout.grid = engine.grid();
  return layout.bytes();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];

  V4Layout small;
  small.title = "seed";
  small.extraInfo = "extra";
  // The top byte of an entry is the grain's type and the rest its cell, in step with the grid
  // below: 0x0F000005 is type 15 at cell 5, where the grid holds 0x0F.
  small.grains = {0x0C000001u, 0x0F000005u, 0x0E00000Bu};
  small.grid = {0x01, 0x0C, 0x00, 0x01, 0x10, 0x0F, 0x20, 0x01, 0x01, 0x01, 0x01, 0x0E};

  V3Layout allColours;
  allColours.grid = std::vector<uint8_t>(12, 0x10);
  allColours.positions = {1, 2, 5, 6};
  // Copied after the grid and positions are set, so both version 3 seeds share them.
  V3Layout sixColours = allColours;
  sixColours.marker = 0;
  sixColours.colours = {0x000000, 0x808080, 0xFFFF00, 0xFF0000, 0x00FF00, 0x0000FF};
  sixColours.flags = 3;
  sixColours.speedIndex = -3;

  bool ok = writeSeed(folder, "small-v4.tolp", small.bytes());
  // The call stands left of && so that an earlier failure does not skip the remaining seeds.
  ok = writeSeed(folder, "default-v4.tolp", defaultScene()) && ok;
  ok = writeSeed(folder, "all-colours-v3.tolp", allColours.bytes()) && ok;
  ok = writeSeed(folder, "six-colours-v3.tolp", sixColours.bytes()) && ok;
  if (!ok) std::fprintf(stderr, "cannot write the seeds into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
