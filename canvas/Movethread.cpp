#include "Movethread.h"

#include "Tolpcanvas.h"

TMoveThread::TMoveThread(bool CreateSuspended) : TThread(CreateSuspended), FBusy(false) {}

void TMoveThread::Execute() {
  const TThreadMethod step = [this] { doStep(); };
  while (!Terminated()) {
    Synchronize(step);
    waitUntilDue();
  }
}

// Sleeps until the step the canvas said is due, in slices short enough that
// a stop request is seen soon even at a slow pace.
void TMoveThread::waitUntilDue() {
  constexpr uint32_t kSliceMs = 50;
  uint32_t left = FDueIn;
  while (left > 0 && !Terminated()) {
    const uint32_t slice = left < kSliceMs ? left : kSliceMs;
    Sleep(slice);
    left -= slice;
  }
}

void TMoveThread::doStep() {
  FBusy = true;
  FStepThreadID = GetCurrentThreadId();
  try {
    if (FTolpCanvas != nullptr) FTolpCanvas->move1step();
    // The step may have ended the canvas, which then cleared FTolpCanvas.
    FDueIn = FTolpCanvas != nullptr ? FTolpCanvas->timeToNextStep() : 0;
  } catch (...) {
    // The exception goes on to the worker and ends this thread there, which
    // then deletes itself: the canvas must not keep pointing at it.
    if (FTolpCanvas != nullptr) FTolpCanvas->forgetMoveThread(this);
    FTolpCanvas = nullptr;
    FBusy = false;
    throw;
  }
  FBusy = false;
}

void TMoveThread::waitIdle() {
  // FBusy is set on the main thread for the length of doStep. Seen set from
  // that same thread, the stop runs inside the very step (a handler the step
  // called), which cannot end before this returns: do not wait for it.
  while (FBusy && FStepThreadID != GetCurrentThreadId()) {
  }
}
