// Helpers of the grain canvas tests: a view of the canvas's private fields,
// a clock the test sets, and a canvas on a form in the virtual display.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Movethread.h"
#include "Tolpcanvas.h"
#include "Tolpclock.h"
#include "WinTestSupport.h"

struct TolpCanvasInternals {
  explicit TolpCanvasInternals(TTolpCanvas* c) : canvas(c) {}
  TTolpCanvas* canvas;

  TolpAdmin& admin() const { return *canvas->FAdmin; }
  TDirectBitmap& bitmap() const { return *canvas->FBitmap; }
  TPalette2& palette() const { return *canvas->FPalette; }
  int sizedWidth() const { return canvas->FSizedWidth; }
  int sizedHeight() const { return canvas->FSizedHeight; }
  bool colorChanged() const { return canvas->FColorChanged; }
  bool& shuffled() const { return canvas->FShuffled; }
  uint32_t& lastStepTime() const { return canvas->FLastStepTime; }
  uint32_t& lastFPSTime() const { return canvas->FLastFPSTime; }
  int frameCount() const { return canvas->FFrameCount; }
  int pourCount() const { return canvas->FPourCount; }
  bool dragging() const { return canvas->FDragging; }
  TMoveThread* moveThread() const { return canvas->FMoveThread; }
  // Cell (x, y) of the grid.
  uint8_t cell(int x, int y) const { return admin().cells[admin().width * y + x]; }
};

// Replaces the step clock while it lives; `now` is what the clock reads.
class FakeClock {
public:
  FakeClock();
  ~FakeClock();
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  static uint32_t now;

private:
  TTolpClock previous_;
};

// A canvas of 100 x 100 on a 200 x 200 control, with windows, built in memory
// of its own so that a test can end it from inside one of its handlers and
// spoil that memory: any later use of the canvas then crashes.
class CanvasInOwnMemory {
public:
  CanvasInOwnMemory();
  CanvasInOwnMemory(const CanvasInOwnMemory&) = delete;
  CanvasInOwnMemory& operator=(const CanvasInOwnMemory&) = delete;

  TTolpCanvas* canvas;
  // Destroys the canvas and fills its memory with `fill`.
  void destroyAndSpoil(unsigned char fill);

private:
  TWinControl form_{nullptr};
  alignas(TTolpCanvas) unsigned char memory_[sizeof(TTolpCanvas)];
};

// A black borderless form of 400 x 320 at the screen's top-left corner with a
// canvas at (10, 10), 240 x 260, both with windows but not painted yet.
class CanvasOnForm : public ::testing::Test {
protected:
  CanvasOnForm();
  ~CanvasOnForm() override;

  // Handles the waiting messages, the first paint among them.
  void paint();
  // Deletes the canvas now (the form goes at the end of the test).
  void deleteCanvas();
  // The colour shown at control pixel (x, y) of the canvas.
  COLORREF shownAt(int x, int y);
  // What the screen shows of the canvas, pixel by pixel, row after row.
  std::vector<COLORREF> shownPixels();

  TWinControl* form;
  TTolpCanvas* canvas;
  TolpCanvasInternals in;
};
