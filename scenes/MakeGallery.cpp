// make_gallery FOLDER: builds the gallery scenes and saves them into FOLDER.
#include <cstdio>
#include <string>

#include "GalleryScenes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_gallery FOLDER\n");
    return 2;
  }
  for (const GalleryScene& scene : galleryScenes()) {
    const std::string path = std::string(argv[1]) + "/" + scene.fileName;
    if (!scene.build()->admin.saveFile(path.c_str())) {
      std::fprintf(stderr, "make_gallery: %s: cannot write file\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
