// The tool's scenes: each held in a StandaloneScene, made from a size or
// read from a scene file, and written back; every failure is a ToolError
// naming the file. A file name of "-" means standard input or output.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "StandaloneScene.h"
#include "TolpGridSize.h"
#include "ToolFiles.h"

// The scene a command starts from: a scene file, or the default scene of a
// size instead.
struct SceneSource {
  std::string input;
  std::optional<TolpGridSize> size;
};

// The default scene exactly as the engine builds it for a fresh grid, in the saver's look.
std::unique_ptr<StandaloneScene> makeDefaultScene(TolpGridSize size);
// Loads a version-3 or version-4 scene file, reading it once.
std::unique_ptr<StandaloneScene> loadScene(const std::string& path);
std::unique_ptr<StandaloneScene> openScene(const SceneSource& source);

// Throws unless the scene fits a scene file and path can be written
// (requireWritableOutput); a command checks this before it does its work.
void requireSavable(const StandaloneScene& scene, const std::string& path);
// Saves as version 4.
void saveScene(const StandaloneScene& scene, const std::string& path);
