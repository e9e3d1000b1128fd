// Speed of the editor's Fill on a region of 1024 x 1024 cells (a grid of
// 1026 x 1026 inside a wall border): finding the region and filling it with
// walls, grains of one type or a background colour, as a click does, over a
// bare engine. The undo snapshot the edit records first is not counted.
#include <benchmark/benchmark.h>

#include "EngineSceneCanvas.h"
#include "FloodFill.h"

namespace {

constexpr int kSide = 1026;

EngineSceneCanvas& borderedScene() {
  static EngineSceneCanvas canvas;
  if (canvas.sceneWidth() != kSide) {
    canvas.engine.admin.width = kSide;
    canvas.engine.admin.height = kSide;
    canvas.engine.setSize();
    for (int i = 0; i < kSide; ++i) {
      canvas.setCell(i, 0, 1, DrawDirect);
      canvas.setCell(i, kSide - 1, 1, DrawDirect);
      canvas.setCell(0, i, 1, DrawDirect);
      canvas.setCell(kSide - 1, i, 1, DrawDirect);
    }
  }
  return canvas;
}

void fill(SceneCanvas& canvas, const FillPaint& paint) {
  const CellGrid grid = readCells(canvas);
  const std::vector<RowSpan> region = regionAt(grid, {kSide / 2, kSide / 2});
  if (fillChanges(grid, region, paint)) applyFill(canvas, grid, region, paint);
}

// Each timed fill fills the empty inside; the untimed one empties it again.
void FillRegion(benchmark::State& state, FillPaint paint) {
  EngineSceneCanvas& canvas = borderedScene();
  const FillPaint empty{paint.material == FillMaterial::Background ? FillMaterial::Background : FillMaterial::Empty,
                        paint.grainType, 0};
  for (auto _ : state) {
    fill(canvas, paint);
    state.PauseTiming();
    fill(canvas, empty);
    state.ResumeTiming();
  }
  state.counters["cells"] = double{kSide - 2} * (kSide - 2);
}

BENCHMARK_CAPTURE(FillRegion, Walls, FillPaint{FillMaterial::Walls, 14, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FillRegion, Grains, FillPaint{FillMaterial::Grains, 14, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FillRegion, Background, FillPaint{FillMaterial::Background, 14, 7})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
