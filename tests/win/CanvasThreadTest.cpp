// The move thread: started by AutoMove, stepping through the main thread,
// stopped by setAutoMove(false), WM_DESTROY and destruction, also from inside
// a step.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <new>

#include "CanvasTestSupport.h"
#include "Forms.h"
#include "Tolpclock.h"

namespace {

class CanvasAutoMove : public CanvasOnForm {
protected:
  CanvasAutoMove() { paint(); }

  // Starts the thread and keeps a handle that outlives it.
  HANDLE startThread() {
    canvas->setAutoMove(true);
    EXPECT_NE(in.moveThread(), nullptr);
    return in.moveThread() != nullptr ? duplicateHandle(in.moveThread()->Handle()) : nullptr;
  }

  // Handles messages until the engine has stepped `steps` more times.
  bool pumpUntilStepped(int steps) {
    const int32_t target = in.admin().holeTimer + steps;
    for (int i = 0; i < 5000 && in.admin().holeTimer < target; ++i) {
      pumpMessages();
      Sleep(1);
    }
    return in.admin().holeTimer >= target;
  }

  // A request of the thread waits in the queue (the thread is blocked in Synchronize).
  static bool requestWaiting() {
    for (int i = 0; i < 5000; ++i) {
      if (HIWORD(GetQueueStatus(QS_POSTMESSAGE)) & QS_POSTMESSAGE) return true;
      Sleep(1);
    }
    return false;
  }
};

TEST_F(CanvasAutoMove, TheThreadStepsThroughTheMainThreadAtLowerPriority) {
  HANDLE thread = startThread();
  EXPECT_TRUE(canvas->AutoMove());
  EXPECT_EQ(GetThreadPriority(thread), THREAD_PRIORITY_BELOW_NORMAL);
  // Nothing steps while the main thread handles no messages.
  const int32_t before = in.admin().holeTimer;
  Sleep(30);
  EXPECT_EQ(in.admin().holeTimer, before);
  EXPECT_TRUE(pumpUntilStepped(5));

  canvas->setAutoMove(false);
  EXPECT_EQ(in.moveThread(), nullptr);
  EXPECT_FALSE(canvas->AutoMove());
  EXPECT_TRUE(pumpUntilEnded(thread)) << "the thread ends by itself";
  CloseHandle(thread);
  const int32_t stopped = in.admin().holeTimer;
  pumpMessages();
  EXPECT_EQ(in.admin().holeTimer, stopped);
}

// Between two steps the thread sleeps until the next one is due instead of
// asking the main thread again and again; a stop still ends it soon.
TEST_F(CanvasAutoMove, TheThreadSleepsUntilTheNextStepIsDue) {
  static std::atomic<int> clockReads;
  clockReads = 0;
  const TTolpClock previous = setTolpClock([]() -> uint32_t {
    ++clockReads;
    return 5000;
  });
  // Due in a minute, so that however slowly this machine pumps, the thread
  // is still asleep when the count is taken.
  canvas->setSpeed(60000);
  in.lastStepTime() = 4990;
  HANDLE thread = startThread();
  for (int i = 0; i < 300; ++i) {
    pumpMessages();
    Sleep(1);
  }
  // One request, a clock reading for its pacing test and one for the time left.
  EXPECT_LE(clockReads.load(), 4) << "the thread asked without waiting";
  EXPECT_GE(clockReads.load(), 2) << "the thread never asked";
  canvas->setAutoMove(false);
  EXPECT_TRUE(pumpUntilEnded(thread)) << "the stop waited for the due time";
  CloseHandle(thread);
  setTolpClock(previous);
}

TEST_F(CanvasAutoMove, SetAutoMoveTwiceKeepsOneThread) {
  HANDLE first = startThread();
  TMoveThread* thread = in.moveThread();
  canvas->setAutoMove(true);
  EXPECT_EQ(in.moveThread(), thread);
  EXPECT_TRUE(pumpUntilStepped(3));
  EXPECT_EQ(WaitForSingleObject(first, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  canvas->setAutoMove(false);
  EXPECT_TRUE(pumpUntilEnded(first));
  CloseHandle(first);
}

TEST_F(CanvasAutoMove, OffAndOnStartsANewThreadWhileTheOldOneEnds) {
  HANDLE first = startThread();
  ASSERT_TRUE(requestWaiting());
  canvas->setAutoMove(false);
  HANDLE second = startThread();
  EXPECT_NE(GetThreadId(second), GetThreadId(first));
  EXPECT_TRUE(pumpUntilEnded(first));
  EXPECT_TRUE(pumpUntilStepped(3)) << "the new thread steps";
  EXPECT_EQ(WaitForSingleObject(second, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  canvas->setAutoMove(false);
  EXPECT_TRUE(pumpUntilEnded(second));
  CloseHandle(first);
  CloseHandle(second);
}

TEST_F(CanvasAutoMove, WMDestroyStopsTheThreadAndAutoMoveStillReadsTrue) {
  HANDLE thread = startThread();
  ASSERT_TRUE(pumpUntilStepped(2));
  canvas->DestroyHandle();
  EXPECT_EQ(in.moveThread(), nullptr);
  EXPECT_TRUE(canvas->AutoMove());
  EXPECT_TRUE(pumpUntilEnded(thread));
  CloseHandle(thread);
  // A new window steps only once AutoMove is set again.
  canvas->HandleNeeded();
  paint();
  const int32_t before = in.admin().holeTimer;
  for (int i = 0; i < 20; ++i) {
    pumpMessages();
    Sleep(1);
  }
  EXPECT_EQ(in.admin().holeTimer, before);
  thread = startThread();
  EXPECT_TRUE(pumpUntilStepped(2));
  canvas->setAutoMove(false);
  EXPECT_TRUE(pumpUntilEnded(thread));
  CloseHandle(thread);
}

TEST_F(CanvasAutoMove, DeletingTheCanvasWithARequestOnItsWayTouchesNoCanvas) {
  HANDLE thread = startThread();
  ASSERT_TRUE(pumpUntilStepped(1));
  ASSERT_TRUE(requestWaiting());
  deleteCanvas();
  // The waiting request now runs doStep without a canvas.
  EXPECT_TRUE(pumpUntilEnded(thread));
  CloseHandle(thread);
}

TEST_F(CanvasAutoMove, DeletingTheCanvasFromInsideAStepDoesNotHang) {
  FakeClock clock;
  FakeClock::now = 100000;
  canvas->SetOnFPSChange([this](TObject*) { deleteCanvas(); });
  HANDLE thread = startThread();
  // The first frame reports its rate, and the handler deletes the canvas
  // inside the step the thread asked for.
  EXPECT_TRUE(pumpUntilEnded(thread));
  EXPECT_EQ(canvas, nullptr);
  CloseHandle(thread);
}

TEST_F(CanvasAutoMove, DestroyingTheWindowFromInsideAStepDoesNotHang) {
  FakeClock clock;
  FakeClock::now = 100000;
  canvas->SetOnFPSChange([this](TObject*) { canvas->DestroyHandle(); });
  HANDLE thread = startThread();
  EXPECT_TRUE(pumpUntilEnded(thread));
  EXPECT_EQ(in.moveThread(), nullptr);
  EXPECT_FALSE(canvas->HandleAllocated());
  CloseHandle(thread);
}

// The handler ends the canvas and spoils its memory, so any later use of it
// by the step would crash.
TEST(CanvasIdleStep, DeletingTheCanvasFromItsHandlerEndsTheStep) {
  FakeClock clock;
  FakeClock::now = 100000;
  CanvasInOwnMemory own;
  bool handled = false;
  own.canvas->SetOnFPSChange([&](TObject*) {
    handled = true;
    own.destroyAndSpoil(0xDD);
  });
  own.canvas->move1step();
  EXPECT_TRUE(handled);
}

TEST_F(CanvasAutoMove, AnExceptionInAStepEndsTheThreadAndTheCanvasForgetsIt) {
  FakeClock clock;
  FakeClock::now = 100000;
  canvas->SetOnFPSChange([](TObject*) { throw std::runtime_error("handler failed"); });
  HANDLE thread = startThread();
  EXPECT_TRUE(pumpUntilEnded(thread));
  EXPECT_EQ(in.moveThread(), nullptr);
  EXPECT_TRUE(canvas->AutoMove());
  CloseHandle(thread);
  canvas->SetOnFPSChange(nullptr);
  thread = startThread();
  canvas->setAutoMove(false);
  EXPECT_TRUE(pumpUntilEnded(thread));
  CloseHandle(thread);
}

}  // namespace
