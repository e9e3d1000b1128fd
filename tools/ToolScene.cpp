#include "ToolScene.h"

#include <fstream>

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
  if (!std::ifstream(path, std::ios::binary)) throw ToolError(path + ": cannot open file");
  auto scene = std::make_unique<ToolScene>();
  if (!scene->admin().loadFile(path.c_str())) throw ToolError(path + ": not a valid scene file");
  return scene;
}

void ToolScene::save(const std::string& path) {
  if (!admin_->saveFile(path.c_str())) throw ToolError(path + ": cannot write file");
}

void ToolScene::setSize() {
  grid_.assign(static_cast<size_t>(cellCount()), 0);
  admin_->cells = grid_.data();
}

std::string sceneMagic(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[5] = {};
  if (!in.read(magic, sizeof magic)) return "";
  return std::string(magic, sizeof magic);
}
