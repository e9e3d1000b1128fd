// Speed and memory of the editor's undo: one stroke-sized edit (a wall line
// across the upper half's grains, which go, as a drag leaves them)
// and its undo, through the editor's session over a bare engine, on scenes
// of 240 x 260, 1024 x 1024 and 4096 x 4096 cells whose upper half is full
// of grains (8.4 million at 4096 x 4096). Both include encoding the scene
// to the bytes of its file and, for the undo, decoding them again: no file
// is written. The "held" counter is what the undo list holds after the
// edits, in bytes; "perEdit" what one more edit adds to it. KeepForUndo
// times what undo adds to an edit: the snapshot and its difference from the
// last one.
#include <benchmark/benchmark.h>

#include "EditorSession.h"
#include "EngineSceneCanvas.h"
#include "NoPrompts.h"

namespace {

// Upper half full of grains of types 2 to 15, the rest the default scene.
void fillUpperHalf(EngineSceneCanvas& canvas, int width, int height) {
  canvas.makeDefaultScene(width, height);
  for (int y = 0; y < height / 2; ++y)
    for (int x = 0; x < width; ++x)
      if (canvas.cell(x, y) == 0) canvas.addGrain(2 + (x + y) % 14, x, y);
}

struct UndoBench {
  UndoBench(int width, int height) : session(canvas, prompts, texts) {
    fillUpperHalf(canvas, width, height);
    ToolState tools = session.tools();
    tools.tool = Tool::Line;
    session.setTools(tools);
  }
  // A wall line from side to side, a little slanted, starting at row y; the
  // grains it covers go.
  void stroke(int y) {
    session.pointerDown(true, {2, y});
    session.pointerUp({canvas.sceneWidth() - 3, y + 3});
  }
  // Earlier edits, on rows of their own, so that the undo list holds deltas.
  void earlierEdits() {
    for (int i = 1; i <= 5; ++i) stroke(canvas.sceneHeight() * i / 8);
  }
  // The measured edit: the same each time (undo puts the scene back), across
  // the grains of the upper half.
  void measuredStroke() { stroke(canvas.sceneHeight() / 4 + 1); }

  EngineSceneCanvas canvas;
  NoPrompts prompts;
  EditorTexts texts{Language::English};
  EditorSession session;
};

void countHeld(benchmark::State& state, UndoBench& bench) {
  bench.stroke(bench.canvas.sceneHeight() / 2 + 5);  // forgets what could be redone
  const size_t before = bench.session.undoStack().bytesHeld();
  bench.measuredStroke();
  state.counters["held"] = static_cast<double>(bench.session.undoStack().bytesHeld());
  state.counters["perEdit"] = static_cast<double>(bench.session.undoStack().bytesHeld() - before);
}

void Edit(benchmark::State& state) {
  UndoBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  bench.earlierEdits();
  for (auto _ : state) {
    bench.measuredStroke();
    state.PauseTiming();
    bench.session.undo();
    state.ResumeTiming();
  }
  countHeld(state, bench);
}

void Undo(benchmark::State& state) {
  UndoBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  bench.earlierEdits();
  for (auto _ : state) {
    state.PauseTiming();
    bench.measuredStroke();
    state.ResumeTiming();
    if (!bench.session.undo()) state.SkipWithError("nothing to undo");
  }
}

// What undo adds to any edit: the scene kept before it (an edit that
// changes nothing, so that only the keeping is timed).
void KeepForUndo(benchmark::State& state) {
  UndoBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  bench.earlierEdits();
  for (auto _ : state) {
    bench.session.edit([] {});
    state.PauseTiming();
    bench.session.undo();
    state.ResumeTiming();
  }
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Args({240, 260})->Args({1024, 1024})->Args({4096, 4096})->Unit(benchmark::kMillisecond);
}

BENCHMARK(Edit)->Apply(sizes);
BENCHMARK(Undo)->Apply(sizes);
BENCHMARK(KeepForUndo)->Apply(sizes);

}  // namespace
BENCHMARK_MAIN();
