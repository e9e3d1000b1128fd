/*
 * Runs a scene in a window: the constructor picks and fits it, handleEvent records what happened
 * to the window, and runDue does what is due by the clock and returns how long the caller may
 * sleep. Moves, steps and events ask for drawing through redraw_, so one runDue draws at most once
 * however many of them came together. An empty sceneFile_ marks the default scene, which
 * fitToWindow may replace and saveIfAsked leaves alone.
 */
#include "SaverHack.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "TolpCellScale.h"
#include "XScreen.h"

namespace {

int32_t shorter(int32_t wait, uint32_t milliseconds) {
  // Capped before the cast, so a huge wait does not turn negative. kWaitForEvents means no
  // deadline yet and is replaced by the first one.
  const int32_t m = static_cast<int32_t>(std::min<uint32_t>(milliseconds, INT32_MAX));
  return wait == FrameClient::kWaitForEvents ? m : std::min(wait, m);
}

}  // namespace

SaverHack::SaverHack(Display* display, Window window, const HackOptions& options, volatile sig_atomic_t& stop)
    : display_(display),
      options_(options),
      stop_(stop),
      view_(display, window),
      zoom_(options.zoom > 0 ? options.zoom : tolpCellScaleForDpi(screenDpi(display))) {
  if (options_.steps) stepsLeft_ = *options_.steps;
  XSelectInput(display_, window, StructureNotifyMask | ExposureMask);
  // First the file, then the fit: fitToWindow builds a default scene when sceneFile_ is still
  // empty.
  pickScene();
  fitToWindow();
  // fitToWindow centred it.
  if (options_.wander)
    picture_ = randomlyPlaced(picture_, view_.windowWidth(), view_.windowHeight(), std::rand);
  // The first timed move and the first report come a full period from now.
  lastPlaced_ = lastFpsReport_ = monotonicMilliseconds();
}

// One name of the list at random, and only that one: a file that does not
// load leaves the default scene.
void SaverHack::pickScene() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  if (options_.files.empty()) return;
  const std::string& file = options_.files[static_cast<size_t>(std::rand()) % options_.files.size()];
  auto scene = std::make_unique<StandaloneScene>();
  const SceneFileRead read = scene->loadFile(file);
  if (read != SceneFileRead::Loaded) {
    std::fprintf(stderr, "tolpsaver: %s: %s; showing the default scene\n", file.c_str(),
                 sceneFileProblem(read));
    return;
  }
  // Set only after a successful load, so scene_ and sceneFile_ stay in agreement.
  scene_ = std::move(scene);
  sceneFile_ = file;
}

// A default scene is made again when the window no longer holds the grid it
// would get; a loaded scene keeps its grid and is shrunk where it is larger.
void SaverHack::fitToWindow() {
  const int32_t width = view_.windowWidth(), height = view_.windowHeight();
  if (sceneFile_.empty()) {
    const TolpGridSize grid = defaultSceneGrid(options_.size, zoom_, width, height);
    // A resize that leaves the grid the same keeps the running scene.
    if (!scene_ || scene_->admin.width != grid.width || scene_->admin.height != grid.height) {
      scene_ = std::make_unique<StandaloneScene>();
      scene_->buildDefault(grid.width, grid.height);
      scene_->admin.speed = options_.speed;
    }
  }
  const TolpAdmin& a = scene_->admin;
  pacer_.setInterval(static_cast<uint32_t>(a.speed));
  picture_ = centredPicture(a.width, a.height, zoom_, width, height);
  redraw_ = true;
}

void SaverHack::handleEvent(XEvent& event) {
  if (event.type == ConfigureNotify && event.xconfigure.window == view_.window()) {
    // ConfigureNotify also comes for moves, which need no new fit.
    if (event.xconfigure.width != view_.windowWidth() || event.xconfigure.height != view_.windowHeight()) {
      view_.windowResized(event.xconfigure.width, event.xconfigure.height);
      fitToWindow();
    }
  } else if (event.type == Expose) {
    view_.exposed();
    redraw_ = true;
  } else if (event.type == DestroyNotify && event.xdestroywindow.window == view_.window()) {
    closed_ = true;
  } else if (isCloseRequest(display_, event)) {
    closed_ = true;
  }
}

int32_t SaverHack::runDue(uint32_t now) {
  int32_t wait = kWaitForEvents;
  if (options_.wander && options_.interval > 0) {
    const uint32_t period = static_cast<uint32_t>(options_.interval) * 1000u;
    // Unsigned subtraction outlives the clock's wrap: from 4294967000 to 704 is 1000 milliseconds.
    if (now - lastPlaced_ >= period) {
      picture_ = randomlyPlaced(picture_, view_.windowWidth(), view_.windowHeight(), std::rand);
      lastPlaced_ = now;
      redraw_ = true;
    }
    // The time since the last move never exceeds the period here, so the difference cannot wrap.
    wait = shorter(wait, period - (now - lastPlaced_));
  }
  if (stepsLeft_ != 0) {
    TolpAdmin& a = scene_->admin;
    // Like the canvas, the grain list is shuffled once before the first step.
    if (!shuffled_) {
      a.shuffleGrains();
      shuffled_ = true;
    }
    if (pacer_.takeStep(now)) {
      a.step();
      // The endless -1 is never counted down, and 0 stops the steps for good.
      if (stepsLeft_ > 0) --stepsLeft_;
      redraw_ = true;
    }
    if (stepsLeft_ != 0) wait = shorter(wait, pacer_.untilDue(now));
  }
  if (options_.showFps && now - lastFpsReport_ >= 1000) {
    lastFpsReport_ = now;
    std::fprintf(stderr, "tolpsaver: %u frames per second\n", pacer_.framesPerSecond());
  }
  if (redraw_) {
    // The picture goes first, as it would paint over the caption.
    view_.show(scene_->admin, picture_);
    if (options_.showFps) view_.showCaption(std::to_string(pacer_.framesPerSecond()) + " fps");
    redraw_ = false;
  }
  if (options_.showFps) wait = shorter(wait, 1000 - std::min<uint32_t>(1000, now - lastFpsReport_));
  return wait;
}

bool SaverHack::saveIfAsked() {
  if (!options_.save || sceneFile_.empty()) return true;
  // A scene read from a file always fits one again.
  if (scene_->admin.saveFile(sceneFile_.c_str())) return true;
  std::fprintf(stderr, "tolpsaver: %s: cannot write file\n", sceneFile_.c_str());
  return false;
}
