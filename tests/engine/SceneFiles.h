// Scene files for the tests of the programs that write and read them: a
// scene read whole, or written whole. Either throws std::runtime_error
// naming the file when it cannot, which fails the running test.
#pragma once

#include <memory>
#include <string>

#include "StandaloneScene.h"

std::unique_ptr<StandaloneScene> readScene(const std::string& path);
void writeScene(StandaloneScene& scene, const std::string& path);

// The default scene the programs make for a size (StandaloneScene::buildDefault).
std::unique_ptr<StandaloneScene> defaultScene(int32_t width, int32_t height);
