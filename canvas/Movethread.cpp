#include "Movethread.h"

#include <mmsystem.h>

#include "Tolpcanvas.h"

TMoveThread::TMoveThread(bool CreateSuspended) : TThread(CreateSuspended), FBusy(false) {}

void TMoveThread::Execute() {
  const TThreadMethod step = [this] { doStep(); };
  while (!Terminated()) {
    // The last answer's wait foretells this one's: a step taken asks for
    // about the same wait again. Resting that long before it looks for the
    // answer, the thread mostly finds it there already and wakes once a
    // step; then it rests whatever of the wait is left.
    SynchronizeThenRest(step, FDueIn);
    Rest(timeLeft());
  }
}

// What is left of the wait the last answer asked for, on the multimedia
// clock the canvas paces by. The answer's time is read before the canvas
// reads its own, so this errs long, never short: the next request finds its
// step due.
uint32_t TMoveThread::timeLeft() const {
  const uint32_t waited = timeGetTime() - FAnsweredAt;
  return FDueIn > waited ? FDueIn - waited : 0;
}

void TMoveThread::doStep() {
  FBusy = true;
  FStepThreadID = GetCurrentThreadId();
  try {
    if (FTolpCanvas != nullptr) FTolpCanvas->move1step();
    // The step may have ended the canvas, which then cleared FTolpCanvas.
    FAnsweredAt = timeGetTime();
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
