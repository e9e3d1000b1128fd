/*
 * Keeps a scene's cell grid in grid_ and lends it to the engine through admin.cells. Building and
 * loading both rely on setSize to allocate that grid, and loadFile reads the bytes before it hands
 * them to load.
 */
#include "StandaloneScene.h"

#include <filesystem>

#include "SaverLook.h"
#include "TolpDefaults.h"
#include "TolpSceneCodec.h"

const char* sceneFileProblem(SceneFileRead result) {
  switch (result) {
    case SceneFileRead::CannotOpen: return "cannot open file";
    case SceneFileRead::NotARegularFile: return "not a regular file";
    case SceneFileRead::NotAScene: return "not a valid scene file";
    case SceneFileRead::Loaded: break;
  }
  return "";
}

void StandaloneScene::makeGrid(int32_t width, int32_t height) {
  admin.width = width;
  admin.height = height;
  setSize();
}

void StandaloneScene::buildDefault(int32_t width, int32_t height) {
  makeGrid(width, height);
  admin.penWidth = kDefaultPenWidth;
  admin.eraserWidth = kDefaultEraserWidth;
  admin.drawing = 1;
  admin.buildScene();
  applySaverLook(admin.colours);
}

bool StandaloneScene::load(const uint8_t* data, size_t size) {
  if (!admin.loadBytes(data, size)) return false;
  // The last byte of the magic is the version digit; it is read only once the engine has accepted
  // the data.
  version_ = static_cast<char>(data[tolpscene::kMagicSize - 1]);
  return true;
}

SceneFileRead StandaloneScene::loadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (!tolpscene::readSceneFile(path.c_str(), bytes)) {
    // Asked only after a failed read, to pick the message: a missing path or a failed query gives
    // CannotOpen.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(std::filesystem::u8path(path), error);
    const bool other = !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    return other ? SceneFileRead::NotARegularFile : SceneFileRead::CannotOpen;
  }
  return load(bytes) ? SceneFileRead::Loaded : SceneFileRead::NotAScene;
}

void StandaloneScene::setSize() {
  grid_.assign(static_cast<size_t>(cellCount()), 0);
  // assign may move the storage, so the engine's pointer must be renewed each time.
  admin.cells = grid_.data();
}
