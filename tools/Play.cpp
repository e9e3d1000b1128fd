// `tolp play` on X11: the scene runs paced by its speed; Space pauses and
// resumes, "." takes one step, Esc or q ends; the left button draws walls
// with the pen and any other button erases, as the canvas does.
#include "Play.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "FrameLoop.h"
#include "PictureView.h"
#include "SaverLook.h"
#include "StepPacer.h"
#include "StopSignals.h"
#include "TolpDefaults.h"
#include "ToolScene.h"
#include "XFailures.h"
#include "XScreen.h"

namespace {

constexpr long kPlayEvents = StructureNotifyMask | ExposureMask | KeyPressMask | ButtonPressMask |
                             ButtonReleaseMask | ButtonMotionMask;
constexpr uint8_t kForegroundKeep = 0xF0;  // the pen sets the foreground and keeps the background
constexpr uint8_t kWall = 1;

class PlaySession final : public FrameClient {
public:
  PlaySession(Display* display, Window window, StandaloneScene& scene, int32_t zoom, const std::string& title,
              volatile sig_atomic_t& stop)
      : display_(display), view_(display, window), scene_(scene), zoom_(zoom), title_(title), stop_(stop) {
    pacer_.setInterval(static_cast<uint32_t>(scene_.admin.speed));
    place();
  }

  void handleEvent(XEvent& event) override {
    switch (event.type) {
      case ConfigureNotify:
        view_.windowResized(event.xconfigure.width, event.xconfigure.height);
        place();
        break;
      case Expose:
        view_.exposed();
        redraw_ = true;
        break;
      case KeyPress: pressKey(XLookupKeysym(&event.xkey, 0)); break;
      case ButtonPress: pressButton(event.xbutton); break;
      case MotionNotify: dragTo(event.xmotion.x, event.xmotion.y); break;
      case ButtonRelease:
        if (event.xbutton.button == dragButton_) dragButton_ = 0;
        break;
      default:
        if (isCloseRequest(display_, event)) closed_ = true;
    }
  }

  int32_t runDue(uint32_t now) override {
    TolpAdmin& a = scene_.admin;
    if (!shuffled_) {  // like the canvas: once, before the first step
      a.shuffleGrains();
      shuffled_ = true;
    }
    int32_t wait = kWaitForEvents;
    if (stepOnce_ || (!paused_ && pacer_.takeStep(now))) {
      a.step();
      stepOnce_ = false;
      redraw_ = true;
    }
    if (!paused_) wait = static_cast<int32_t>(std::min<uint32_t>(pacer_.untilDue(now), INT32_MAX));
    if (redraw_) {
      view_.show(a, picture_);
      redraw_ = false;
    }
    return wait;
  }

  bool finished() const override { return closed_ || stop_ != 0; }

private:
  void place() {
    const TolpAdmin& a = scene_.admin;
    const int32_t w = view_.windowWidth(), h = view_.windowHeight();
    picture_ = centredPicture(a.width, a.height, zoom_, w, h);
    redraw_ = true;
  }

  void pressKey(KeySym key) {
    if (key == XK_Escape || key == XK_q) {
      closed_ = true;
    } else if (key == XK_space) {
      paused_ = !paused_;
      XStoreName(display_, view_.window(), (title_ + (paused_ ? " (paused)" : "")).c_str());
    } else if (key == XK_period) {
      stepOnce_ = true;
    }
  }

  // Window pixels to cells, truncating toward zero as the canvas does.
  void toCell(int32_t& x, int32_t& y) const {
    const TolpAdmin& a = scene_.admin;
    x = static_cast<int32_t>(int64_t{x - picture_.x} * a.width / picture_.width);
    y = static_cast<int32_t>(int64_t{y - picture_.y} * a.height / picture_.height);
  }

  void paint(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    TolpAdmin& a = scene_.admin;
    const bool pen = dragButton_ == Button1;
    a.paintLine(x1, y1, x2, y2, pen ? kWall : 0, pen ? a.penWidth : a.eraserWidth, kForegroundKeep);
    redraw_ = true;
  }

  void pressButton(const XButtonEvent& press) {
    // The wheel's buttons draw nothing; a second button during a drag neither.
    if (press.button > Button3 || dragButton_ != 0 || scene_.admin.drawing == 0) return;
    dragButton_ = press.button;
    lastX_ = press.x;
    lastY_ = press.y;
    toCell(lastX_, lastY_);
    paint(lastX_, lastY_, lastX_, lastY_);
  }

  void dragTo(int32_t x, int32_t y) {
    if (dragButton_ == 0) return;
    toCell(x, y);
    paint(lastX_, lastY_, x, y);
    lastX_ = x;
    lastY_ = y;
  }

  Display* display_;
  PictureView view_;
  StandaloneScene& scene_;
  int32_t zoom_;
  std::string title_;
  volatile sig_atomic_t& stop_;
  StepPacer pacer_;
  PictureRect picture_;
  bool shuffled_ = false;
  bool paused_ = false;
  bool stepOnce_ = false;
  bool redraw_ = true;
  bool closed_ = false;
  unsigned dragButton_ = 0;
  int32_t lastX_ = 0;
  int32_t lastY_ = 0;
};

// The save when the X server fails the session: said, since it ends the
// process without the usual way back to main.
void saveLastWords(const StandaloneScene& scene, const std::string& output) {
  try {
    saveScene(scene, output);
    std::fprintf(stderr, "tolp: play: the scene is saved to %s\n", outputName(output).c_str());
  } catch (const ToolError& e) {
    std::fprintf(stderr, "tolp: %s\n", e.what());
  }
}

}  // namespace

void play(const SceneSource& source, int32_t zoom, const std::string& output) {
  std::unique_ptr<StandaloneScene> scene = openScene(source);
  if (source.size) scene->admin.speed = kDefaultSpeed;
  // A drawing that cannot be saved is better refused before it is made.
  if (!output.empty()) requireSavable(*scene, output);
  volatile sig_atomic_t& stop = catchStopSignals();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    throw ToolError(std::string("play: cannot open display '") + XDisplayName(nullptr) + "'");
  catchXFailures("tolp: play", stop);
  const std::string title = "tolp play: " + (source.size ? std::string("default scene") : source.input);
  try {
    const int screen = DefaultScreen(display);
    const TolpAdmin& a = scene->admin;
    const int64_t width = std::min<int64_t>(int64_t{a.width} * zoom, DisplayWidth(display, screen));
    const int64_t height = std::min<int64_t>(int64_t{a.height} * zoom, DisplayHeight(display, screen));
    const Window window = createOwnWindow(display, static_cast<int32_t>(width), static_cast<int32_t>(height),
                                          title.c_str(), kPlayEvents);
    PlaySession session(display, window, *scene, zoom, title, stop);
    if (!output.empty()) setLastWords([&scene, &output] { saveLastWords(*scene, output); });
    sigset_t sleepMask;
    blockStopSignals(sleepMask);
    runFrames(display, session, &sleepMask);
    XDestroyWindow(display, window);
  } catch (const DisplayError& e) {
    setLastWords(nullptr);
    XCloseDisplay(display);
    throw ToolError(std::string("play: ") + e.what());
  }
  // Closing flushes the last requests: a server gone by now ends the
  // process here, after the last words.
  XCloseDisplay(display);
  setLastWords(nullptr);
  if (!output.empty()) saveScene(*scene, output);
}
