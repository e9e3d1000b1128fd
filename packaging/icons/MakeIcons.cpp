// make_icons FOLDER: draws the programs' icons (tolp.ico, tolpedit.ico,
// tolp-scene.ico) into FOLDER; scripts/make-icons.sh keeps the checked-in
// ones up to date.
#include <cstdio>
#include <string>

#include "IcoFile.h"
#include "IconArt.h"
#include "TolpFileIO.h"

namespace {

// Up to 64, each cell is one pixel; 256 is drawn as 64 cells of 4 pixels. A size above 64 must
// divide evenly by size / 64, or the picture comes out smaller: 129 would give 128.
constexpr int32_t kSizes[] = {16, 24, 32, 48, 256};

struct IconFile {
  IconKind kind;
  const char* name;
};
constexpr IconFile kIcons[] = {
    {IconKind::Saver, "tolp.ico"}, {IconKind::Editor, "tolpedit.ico"}, {IconKind::Scene, "tolp-scene.ico"}};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icons FOLDER\n");
    return 2;
  }
  for (const IconFile& icon : kIcons) {
    std::vector<IconImage> images;
    // Pictures enter the file in the order of kSizes.
    for (int32_t size : kSizes) images.push_back(drawIcon(icon.kind, size));
    const std::vector<uint8_t> bytes = icoBytes(images);
    const std::string path = std::string(argv[1]) + "/" + icon.name;
    // A failed write ends the run with 1, leaving icons written earlier in place and later ones
    // undrawn.
    if (!replaceFileBytes(path.c_str(), bytes.data(), bytes.size())) {
      std::fprintf(stderr, "make_icons: %s: cannot write file\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
