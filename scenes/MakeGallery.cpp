// make_gallery FOLDER: builds the gallery scenes and saves them into FOLDER.
#include <cstdio>
#include <string>

#include "GalleryScenes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_gallery FOLDER\n");
    return 2;
  }
  try {
    for (const GalleryScene& scene : galleryScenes())
      scene.build()->save(std::string(argv[1]) + "/" + scene.fileName);
  } catch (const ToolError& e) {
    std::fprintf(stderr, "make_gallery: %s\n", e.what());
    return 1;
  }
  return 0;
}
