/*
 * Checks the size of a scene and builds or empties one on the canvas. Typed text goes through
 * parseCellCount into checkSceneSize, which leaves the decision on the grid to newSceneGrid and
 * turns a refusal into a message for one field. buildNewScene and clearToEmptyScene work on the
 * canvas directly and do not check sizes, so a request's sides should have passed newSceneGrid
 * before.
 */
#include "NewScene.h"

#include <cstdint>
#include <utility>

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
  // Clearing the two low bits rounds down: 1023 becomes 1020. The smallest side is itself a
  // multiple of 4, so a width that passed the check stays at 32 or more.
  const SceneGrid grid{width & ~3, height};
  // The rounded width counts, not the one asked for: 4099 x 4096 becomes 4096 x 4096, exactly 2^24
  // cells, and is accepted.
  if (int64_t{grid.width} * grid.height > kMaxCells) return std::nullopt;
  return grid;
}

// Blanks around the digits are skipped, so " 640 " gives 640, but "6 40", "-5" and text of blanks
// alone give nothing.
std::optional<int> parseCellCount(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(" \t");
  int64_t value = 0;
  for (size_t i = first; i <= last; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so value cannot overflow however long the text is.
    if (value > INT32_MAX) return std::nullopt;
  }
  return static_cast<int>(value);
}

SceneSizeCheck checkSceneSize(const std::string& width, const std::string& height, const EditorTexts& texts) {
  const std::pair<TextId, std::optional<int>> sides[] = {{TextId::NewSceneWidth, parseCellCount(width)},
                                                         {TextId::NewSceneHeight, parseCellCount(height)}};
  // Width comes first, so it is the field named when both are wrong.
  for (const auto& [label, side] : sides)
    if (!side || *side < kMinSide || *side > kMaxSide)
      return {std::nullopt, label,
              texts.format(TextId::SettingsOutOfRange,
                           {texts.fieldName(label), std::to_string(kMinSide), std::to_string(kMaxSide)})};
  // Both sides are in range by now, so only the cell count can still refuse the grid.
  const std::optional<SceneGrid> grid = newSceneGrid(*sides[0].second, *sides[1].second);
  // With a grid present the field means nothing and the problem is empty.
  if (grid) return {grid, TextId::NewSceneWidth, {}};
  const int roundedWidth = *sides[0].second & ~3;
  const int64_t cells = int64_t{roundedWidth} * *sides[1].second;
  return {std::nullopt, TextId::NewSceneHeight,
          texts.format(TextId::NewSceneTooManyCells,
                       {std::to_string(roundedWidth), std::to_string(*sides[1].second), std::to_string(cells),
                        texts.fieldName(TextId::NewSceneHeight)})};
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
  canvas.setSpeed(kDefaultSpeed);
}

// The walls come last because the loop zeroes the edge cells too, backgrounds included. Size,
// speed and hole cycle are not set here, unlike in buildNewScene.
void clearToEmptyScene(SceneCanvas& canvas) {
  canvas.deleteGrains(0, 0, canvas.sceneWidth(), canvas.sceneHeight());
  for (int y = 0; y < canvas.sceneHeight(); ++y)
    for (int x = 0; x < canvas.sceneWidth(); ++x) canvas.setCell(x, y, 0, DrawDirect);
  wallTheEdges(canvas);
}
