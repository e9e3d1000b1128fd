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

// Each timed fill fills the inside with `paint`; the untimed one puts the
// inside back with `back`. A scene's grain list starts small: it is made
// small again between two fills, so that each grows it as a first fill does.
void FillRegion(benchmark::State& state, FillPaint paint, FillPaint back) {
  EngineSceneCanvas& canvas = borderedScene();
  fill(canvas, back);
  for (auto _ : state) {
    fill(canvas, paint);
    state.PauseTiming();
    fill(canvas, back);
    if (canvas.grainCount() == 0) canvas.engine.admin.resetGrains();
    state.ResumeTiming();
  }
  state.counters["cells"] = double{kSide - 2} * (kSide - 2);
}

constexpr FillPaint kEmpty{FillMaterial::Empty, 14, 0};
constexpr FillPaint kGrains{FillMaterial::Grains, 14, 0};

BENCHMARK_CAPTURE(FillRegion, Walls, FillPaint{FillMaterial::Walls, 14, 0}, kEmpty)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FillRegion, Grains, kGrains, kEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FillRegion, Background, FillPaint{FillMaterial::Background, 14, 7},
                  FillPaint{FillMaterial::Background, 14, 0})
    ->Unit(benchmark::kMillisecond);
// The right button over a region of a million grains: every one leaves the list.
BENCHMARK_CAPTURE(FillRegion, EmptyingGrains, kEmpty, kGrains)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
