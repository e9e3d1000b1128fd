// The worker that drives a canvas's steps: it asks the main thread for one
// move1step after another (Synchronize) until it is terminated, resting
// between two requests until the canvas's next step is due, and touches no
// canvas data itself. The canvas makes it suspended, sets FreeOnTerminate,
// its canvas and tpLower, and resumes it; it deletes itself at the end.
#pragma once

#include <windows.h>

#include <atomic>

#include "Thread.h"

class TTolpCanvas;

class TMoveThread : public TThread {
public:
  explicit TMoveThread(bool CreateSuspended);

  // On the main thread: one move1step of the canvas, if there still is one.
  void doStep();
  // Returns once no step of this thread runs.
  void waitIdle();

protected:
  void Execute() override;

private:
  friend class TTolpCanvas;  // sets and clears the canvas

  uint32_t timeLeft() const;

  // Set and cleared on the main thread only; atomic so that the wait loop
  // reads it afresh each time instead of being compiled away.
  std::atomic<bool> FBusy;
  TTolpCanvas* FTolpCanvas = nullptr;
  DWORD FStepThreadID = 0;  // the thread that set FBusy
  // Milliseconds until the next step is due, as the canvas said after the
  // last one, and when it said so (timeGetTime): written on the main
  // thread, read by the worker.
  std::atomic<uint32_t> FDueIn{0};
  std::atomic<uint32_t> FAnsweredAt{0};
};
