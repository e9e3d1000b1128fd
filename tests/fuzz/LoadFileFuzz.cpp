// Feeds arbitrary bytes to loadFile as a scene file. Besides the sanitizers'
// checks it holds the reader to its promises: a refused file leaves the
// engine exactly as it was, and an accepted scene is written out and read
// back unchanged.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "EngineState.h"
#include "TolpSceneCodec.h"

namespace {

// Two files in a private folder, removed when the run ends (a crashed run
// leaves them behind, under TMPDIR).
struct Scratch {
  std::string folder;
  std::string input;
  std::string copy;

  Scratch() {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern =
        std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") + "/tolp-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) abort();
    folder = pattern;
    input = folder + "/input.tolp";
    copy = folder + "/copy.tolp";
  }
  ~Scratch() {
    std::remove(input.c_str());
    std::remove(copy.c_str());
    rmdir(folder.c_str());
  }
};

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) abort();
  if (std::fclose(file) != 0) abort();
}

void fail(const char* what, const std::string& parts) {
  std::fprintf(stderr, "%s: %s\n", what, parts.c_str());
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The parsers straight on libFuzzer's buffer, which ends exactly at the
  // input's end: any read past it is reported at once.
  if (size >= tolpscene::kMagicSize) {
    tolpscene::SceneV4 v4;
    tolpscene::parseV4(data + tolpscene::kMagicSize, size - tolpscene::kMagicSize, v4);
    tolpscene::SceneV3 v3;
    tolpscene::parseV3(data + tolpscene::kMagicSize, size - tolpscene::kMagicSize, v3);
  }

  static Scratch scratch;
  writeFile(scratch.input, data, size);

  resetGenerator();
  TestEngine engine({"#..#", "#mo#", "####"});
  engine.admin.setTitle("before");
  const EngineState before = wholeState(engine);
  if (!engine.admin.loadFile(scratch.input.c_str())) {
    const std::string changed = differences(before, wholeState(engine));
    if (!changed.empty()) fail("refused file changed the engine", changed);
    return 0;
  }

  // Written without the save's disk flush, which would only slow the run.
  if (!tolpscene::fitsSceneFile(engine.admin)) fail("loaded scene cannot be saved", "");
  const std::vector<uint8_t> saved = tolpscene::encodeV4(engine.admin);
  writeFile(scratch.copy, saved.data(), saved.size());
  TestEngine reloaded;
  if (!reloaded.admin.loadFile(scratch.copy.c_str())) fail("saved scene is refused", "");
  const std::string changed = differences(sceneState(engine.admin), sceneState(reloaded.admin));
  if (!changed.empty()) fail("scene changed in a save and load", changed);
  return 0;
}
