#include "NewScene.h"

namespace {
constexpr int kMinSide = 32;
constexpr int kMaxSide = 32767;  // a scene file stores the sides as signed 16-bit
constexpr int64_t kMaxCells = TolpAdmin::kMaxCells;

void wallTheEdges(SceneCanvas& canvas) {
  const int w = canvas.sceneWidth(), h = canvas.sceneHeight();
  for (int x = 0; x < w; ++x) {
    canvas.setCell(x, 0, 1, DrawForeground);
    canvas.setCell(x, h - 1, 1, DrawForeground);
  }
  for (int y = 0; y < h; ++y) {
    canvas.setCell(0, y, 1, DrawForeground);
    canvas.setCell(w - 1, y, 1, DrawForeground);
  }
}
}  // namespace

std::optional<SceneGrid> newSceneGrid(int width, int height) {
  if (width < kMinSide || width > kMaxSide || height < kMinSide || height > kMaxSide) return std::nullopt;
  const SceneGrid grid{width & ~3, height};
  if (int64_t{grid.width} * grid.height > kMaxCells) return std::nullopt;
  return grid;
}

std::optional<int> parseCellCount(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(" \t");
  int64_t value = 0;
  for (size_t i = first; i <= last; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > INT32_MAX) return std::nullopt;
  }
  return static_cast<int>(value);
}

void buildNewScene(SceneCanvas& canvas, const NewSceneRequest& request) {
  if (request.defaultScene) {
    canvas.makeDefaultScene(request.width, request.height);
    canvas.setHoleCycle(true);
  } else {
    canvas.makeEmptyScene(request.width, request.height);
    // The hole cycle cuts and closes a barrier row that an empty scene lacks.
    canvas.setHoleCycle(false);
    wallTheEdges(canvas);
  }
  canvas.setSpeed(kNewSceneSpeed);
}

void clearToEmptyScene(SceneCanvas& canvas) {
  canvas.deleteGrains(0, 0, canvas.sceneWidth(), canvas.sceneHeight());
  for (int y = 0; y < canvas.sceneHeight(); ++y)
    for (int x = 0; x < canvas.sceneWidth(); ++x) canvas.setCell(x, y, 0, DrawDirect);
  wallTheEdges(canvas);
}
