// The gallery: scenes that each show something different the move rules can
// do, built through the engine's own operations so that they can be rebuilt.
#pragma once

#include <memory>
#include <vector>

#include "StandaloneScene.h"

struct GalleryScene {
  const char* fileName;  // in the scenes folder
  std::unique_ptr<StandaloneScene> (*build)();
};

// In the order they are built: the step generator is shared by every engine,
// so each scene's shuffle depends on the ones built before it.
const std::vector<GalleryScene>& galleryScenes();
