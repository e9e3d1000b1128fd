/*
 * Turns failed loads and saves into exceptions: readScene hands out the scene only after loadFile
 * reports Loaded, and a throw before that frees the partly filled one through its unique_ptr.
 */
#include "SceneFiles.h"

#include <stdexcept>

std::unique_ptr<StandaloneScene> readScene(const std::string& path) {
  auto scene = std::make_unique<StandaloneScene>();
  const SceneFileRead read = scene->loadFile(path);
  if (read != SceneFileRead::Loaded) throw std::runtime_error(path + ": " + sceneFileProblem(read));
  return scene;
}

void writeScene(StandaloneScene& scene, const std::string& path) {
  if (!scene.admin.saveFile(path.c_str())) throw std::runtime_error(path + ": cannot write the scene");
}

std::unique_ptr<StandaloneScene> defaultScene(int32_t width, int32_t height) {
  auto scene = std::make_unique<StandaloneScene>();
  scene->buildDefault(width, height);
  return scene;
}
