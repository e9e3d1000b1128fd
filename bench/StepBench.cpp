// Speed of the step on the default scene: one benchmark item is one grain
// stepped once, so items per second are grain-steps per second.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>

#include "GridChanges.h"
#include "StandaloneScene.h"
#include "Tolpadmin.h"

namespace {

// The barrier first opens on the tenth step. After this many steps the
// grains it let through fall, slide and pile over the landscape below, as in
// a scene that has run for a while (on large grids most grains still rest
// on the barrier, which lets only a small share of the pile through per step).
constexpr int kWarmUpSteps = 1000;

// The framework calls a benchmark several times while it settles the
// iteration count; build and warm each scene only once.
TolpAdmin& warmScene(int32_t width, int32_t height) {
  static std::map<std::pair<int32_t, int32_t>, std::unique_ptr<StandaloneScene>> scenes;
  std::unique_ptr<StandaloneScene>& scene = scenes[{width, height}];
  if (!scene) {
    scene = std::make_unique<StandaloneScene>();
    scene->buildDefault(width, height);
    for (int i = 0; i < kWarmUpSteps; ++i) scene->admin.step();
  }
  return scene->admin;
}

void StepDefaultScene(benchmark::State& state) {
  TolpAdmin& admin = warmScene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  for (auto _ : state) {
    admin.step();
    benchmark::ClobberMemory();
  }
  const double grains = admin.grainCount;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * admin.grainCount);
  state.counters["grains"] = grains;
  state.counters["per_grain"] =
      benchmark::Counter(grains, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(StepDefaultScene)
    ->ArgNames({"w", "h"})
    ->Args({112, 192})
    ->Args({240, 260})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

// A display's frame: the step, then finding the cells it changed (what the
// displays add to the step before they convert and put the changed areas).
void StepAndFindChanges(benchmark::State& state) {
  TolpAdmin& admin = warmScene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  GridChanges changes(state.range(2));
  changes.collect(admin.cells, admin.width, admin.height);
  int64_t rects = 0, cells = 0;
  for (auto _ : state) {
    admin.step();
    for (const CellRect& r : changes.collect(admin.cells, admin.width, admin.height)) {
      ++rects;
      cells += int64_t{r.width} * r.height;
    }
    benchmark::ClobberMemory();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["rects"] = static_cast<double>(rects) / frames;
  state.counters["drawn"] =
      static_cast<double>(cells) / frames / (static_cast<double>(admin.width) * admin.height);
}

BENCHMARK(StepAndFindChanges)
    ->ArgNames({"w", "h", "merge"})
    ->Args({240, 260, 0})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 4096})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
