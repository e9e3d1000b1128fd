/*
 * Makes or loads the scene a command works on and writes it back. openScene picks between the two
 * origins, requireSavable lets a command refuse early, and saveScene encodes into memory before it
 * touches the output.
 */
#include "ToolScene.h"

#include <new>

#include "TolpSceneCodec.h"

namespace {

// Throws unless the scene fits a scene file.
void requireStorable(const StandaloneScene& scene, const std::string& path) {
  const TolpAdmin& a = scene.admin;
  // Tested ahead of the general check so that the message can give the limit and the actual size.
  if (a.width > tolpscene::kMaxFileSide || a.height > tolpscene::kMaxFileSide)
    throw ToolError(outputName(path) + ": a scene file holds at most " +
                    std::to_string(tolpscene::kMaxFileSide) + " cells a side, not " +
                    std::to_string(a.width) + " x " + std::to_string(a.height));
  if (!tolpscene::fitsSceneFile(a)) throw ToolError(outputName(path) + ": the scene cannot be stored");
}

}  // namespace

std::unique_ptr<StandaloneScene> makeDefaultScene(TolpGridSize size) {
  auto scene = std::make_unique<StandaloneScene>();
  scene->buildDefault(size.width, size.height);
  return scene;
}

std::unique_ptr<StandaloneScene> loadScene(const std::string& path) {
  auto scene = std::make_unique<StandaloneScene>();
  // Standard input gives only success or failure, so this starting value supplies the reason when
  // its bytes do not load.
  SceneFileRead read = SceneFileRead::NotAScene;
  if (!isStandardStream(path))
    read = scene->loadFile(path);
  else if (scene->load(readStandardInput(tolpscene::kMaxUsefulFileSize)))
    read = SceneFileRead::Loaded;
  if (read != SceneFileRead::Loaded) throw ToolError(inputName(path) + ": " + sceneFileProblem(read));
  return scene;
}

std::unique_ptr<StandaloneScene> openScene(const SceneSource& source) {
  return source.size ? makeDefaultScene(*source.size) : loadScene(source.input);
}

void requireSavable(const StandaloneScene& scene, const std::string& path) {
  requireStorable(scene, path);
  requireWritableOutput(path);
}

void saveScene(const StandaloneScene& scene, const std::string& path) {
  // Checked again even after requireSavable: the scene may have changed since, and the bad_alloc
  // below relies on the scene fitting.
  requireStorable(scene, path);
  std::vector<uint8_t> bytes;
  // It fits a file: only memory can run out.
  if (!scene.admin.saveBytes(bytes)) throw std::bad_alloc();
  writeOutput(path, bytes);
}
