#include "ToolScene.h"

#include "TolpSceneCodec.h"

#include "SaverLook.h"

ToolScene::ToolScene() : admin_(std::make_unique<TolpAdmin>(this)) {}

std::unique_ptr<ToolScene> ToolScene::makeDefault(int32_t width, int32_t height) {
  auto scene = std::make_unique<ToolScene>();
  TolpAdmin& a = scene->admin();
  a.width = width;
  a.height = height;
  scene->grid_.assign(static_cast<size_t>(scene->cellCount()), 0);
  a.cells = scene->grid_.data();
  a.penWidth = 2;
  a.eraserWidth = 4;
  a.drawing = 1;
  a.buildScene();
  applySaverLook(a.colours);
  return scene;
}

std::unique_ptr<ToolScene> ToolScene::load(const std::string& path) {
  const std::vector<uint8_t> bytes = readInput(path, tolpscene::kMaxUsefulFileSize);
  auto scene = std::make_unique<ToolScene>();
  if (!scene->admin().loadBytes(bytes.data(), bytes.size()))
    throw ToolError(inputName(path) + ": not a valid scene file");
  scene->version_ = static_cast<char>(bytes[tolpscene::kMagicSize - 1]);
  return scene;
}

void ToolScene::requireSavable(const std::string& path) const {
  requireStorable(path);
  requireWritableOutput(path);
}

void ToolScene::requireStorable(const std::string& path) const {
  const TolpAdmin& a = *admin_;
  if (a.width > tolpscene::kMaxFileSide || a.height > tolpscene::kMaxFileSide)
    throw ToolError(outputName(path) + ": a scene file holds at most " +
                    std::to_string(tolpscene::kMaxFileSide) + " cells a side, not " +
                    std::to_string(a.width) + " x " + std::to_string(a.height));
  if (!tolpscene::fitsSceneFile(a)) throw ToolError(outputName(path) + ": the scene cannot be stored");
}

void ToolScene::save(const std::string& path) const {
  requireStorable(path);
  writeOutput(path, tolpscene::encodeV4(*admin_));
}

void ToolScene::setSize() {
  grid_.assign(static_cast<size_t>(cellCount()), 0);
  admin_->cells = grid_.data();
}
