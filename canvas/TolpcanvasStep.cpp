// Paced stepping, frames per second and the move thread.
#include "Movethread.h"
#include "Tolpcanvas.h"
#include "Tolpclock.h"

void TTolpCanvas::move1step() {
  if (FBitmap == nullptr || FAdmin == nullptr) return;
  // Grains added through the canvas are shuffled even when no step follows.
  if (!FShuffled) {
    FAdmin->shuffleGrains();
    FShuffled = true;
  }
  const uint32_t now = tolpTime();
  // Unsigned 32-bit differences stay right across the clock's wrap.
  if (now - FLastStepTime < static_cast<uint32_t>(FAdmin->speed)) return;
  FLastStepTime = now;
  ++FFrameCount;
  if (now - FLastFPSTime >= 1000) {
    FLastFPSTime = now;
    if (FFrameCount != FFPS) {
      FFPS = FFrameCount;
      if (!callUserHandler(FOnFPSChange, this)) return;
    }
    FFrameCount = 0;
  }
  if (!Showing()) return;
  FAdmin->step();
  if (FColorChanged) initColor();
  copyToScreen();
}

uint32_t TTolpCanvas::timeToNextStep() const {
  if (FAdmin == nullptr) return 0;
  // The same unsigned arithmetic as the pacing test of move1step.
  const uint32_t elapsed = tolpTime() - FLastStepTime;
  const uint32_t interval = static_cast<uint32_t>(FAdmin->speed);
  return elapsed < interval ? interval - elapsed : 0;
}

void TTolpCanvas::setAutoMove(bool b) {
  FAutoMove = b;
  if (b) {
    if (FMoveThread == nullptr) FMoveThread = new TMoveThread(true);
    FMoveThread->SetFreeOnTerminate(true);
    FMoveThread->FTolpCanvas = this;
    FMoveThread->SetPriority(tpLower);
    FMoveThread->Resume();
  } else if (FMoveThread != nullptr) {
    stopMoveThread(false);
  }
}

// The canvas forgets the thread at once; the thread finishes on its own and
// deletes itself, and a request still on its way finds no canvas.
void TTolpCanvas::stopMoveThread(bool wait) {
  TMoveThread* thread = FMoveThread;
  FMoveThread = nullptr;
  thread->FTolpCanvas = nullptr;
  // Once terminated, the thread may end and delete itself at any moment, so
  // the wait comes before Terminate.
  if (wait) thread->waitIdle();
  thread->Terminate();
}

void TTolpCanvas::forgetMoveThread(TMoveThread* thread) {
  if (FMoveThread == thread) FMoveThread = nullptr;
}
