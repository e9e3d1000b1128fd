// A scene on its own: an engine and the cell grid it owns, in memory, with no
// window and no file behind it. The command-line tool, the Linux display, the
// gallery generator, the bench, the editor's detached copies and the tests
// each hold their scenes in one; the canvas owns its grid itself (the
// bitmap's pixels).
//
//   StandaloneScene scene;
//   scene.buildDefault(kDefaultSceneWidth, kDefaultSceneHeight);  // or scene.load(bytes)
//   scene.admin.step();
//   std::vector<uint8_t> file;
//   scene.admin.saveBytes(file);  // the version-4 scene file
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Tolpadmin.h"

// How reading a scene file by name ended. Only regular files are read: a
// FIFO or a device could keep the reader waiting for ever.
enum class SceneFileRead : uint8_t { Loaded, CannotOpen, NotARegularFile, NotAScene };

// The problem, for a message that names the file: "cannot open file", "not
// a regular file" or "not a valid scene file"; "" for Loaded.
const char* sceneFileProblem(SceneFileRead result);

class StandaloneScene : public TolpOwner {
public:
  StandaloneScene() = default;
  virtual ~StandaloneScene() = default;
  StandaloneScene(const StandaloneScene&) = delete;
  StandaloneScene& operator=(const StandaloneScene&) = delete;

  // Sets the size and makes a fresh grid of empty cells on background 0;
  // the grain list is left as it is (it may hold positions of the old grid).
  void makeGrid(int32_t width, int32_t height);
  // The default scene as the engine builds it on a fresh grid, with the
  // default brush widths, the pointer allowed to draw and the saver's look.
  void buildDefault(int32_t width, int32_t height);

  // A whole scene file (version 3 or 4) in memory; false, with nothing
  // changed, for bytes that are no scene file.
  bool load(const uint8_t* data, size_t size);
  bool load(const std::vector<uint8_t>& bytes) { return load(bytes.data(), bytes.size()); }
  // The scene file at path, read once; nothing changes unless it loads.
  SceneFileRead loadFile(const std::string& path);
  // The format version of the file last loaded ('3' or '4'); '4' for a
  // scene made here.
  char version() const { return version_; }

  // The engine's readers call this after setting width and height.
  void setSize() override;

  const std::vector<uint8_t>& grid() const { return grid_; }
  int64_t cellCount() const { return static_cast<int64_t>(admin.width) * admin.height; }

  TolpAdmin admin{this};

private:
  std::vector<uint8_t> grid_;
  char version_ = '4';
};
