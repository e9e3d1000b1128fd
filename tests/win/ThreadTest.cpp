// Worker threads: suspended start, priority, self-deletion, and Synchronize
// handing methods to the main thread through whatever message loop runs.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "Forms.h"
#include "SysUtils.h"
#include "Thread.h"
#include "WinTestSupport.h"

namespace {

// Runs a given body as its Execute; reports its deletion.
class ProbeThread : public TThread {
public:
  explicit ProbeThread(std::function<void(ProbeThread&)> body, std::atomic<bool>* deleted = nullptr)
      : TThread(true), body_(std::move(body)), deleted_(deleted) {}
  ~ProbeThread() override {
    if (deleted_ != nullptr) *deleted_ = true;
  }

  using TThread::Synchronize;
  using TThread::SynchronizeThenRest;
  using TThread::Terminated;

protected:
  void Execute() override { body_(*this); }

private:
  std::function<void(ProbeThread&)> body_;
  std::atomic<bool>* deleted_;
};

TEST(Thread, IsMadeSuspendedAndRunsExecuteOnResume) {
  std::atomic<DWORD> ranOn{0};
  ProbeThread thread([&](ProbeThread&) { ranOn = GetCurrentThreadId(); });
  Sleep(20);
  EXPECT_EQ(ranOn, 0u) << "ran before Resume";
  thread.Resume();
  thread.WaitFor();
  EXPECT_EQ(ranOn, thread.ThreadID());
  EXPECT_NE(ranOn, MainThreadID);
  EXPECT_TRUE(thread.Finished());
}

TEST(Thread, RefusesToStartInsideItsConstructor) {
  struct Started : TThread {
    Started() : TThread(false) {}
    void Execute() override {}
  };
  EXPECT_THROW(Started(), Exception);
}

TEST(Thread, LowerPriorityIsBelowNormal) {
  ProbeThread thread([](ProbeThread&) {});
  thread.SetPriority(tpLower);
  EXPECT_EQ(GetThreadPriority(thread.Handle()), THREAD_PRIORITY_BELOW_NORMAL);
  EXPECT_EQ(thread.Priority(), tpLower);
  thread.Resume();
  thread.WaitFor();
}

TEST(Thread, ResumingARunningThreadChangesNothing) {
  std::atomic<int> runs{0};
  ProbeThread thread([&](ProbeThread& self) {
    ++runs;
    while (!self.Terminated()) Sleep(1);
  });
  thread.Resume();
  thread.Resume();
  EXPECT_EQ(SuspendThread(thread.Handle()), 0u) << "the second Resume left a count behind";
  ResumeThread(thread.Handle());
  thread.Terminate();
  thread.WaitFor();
  EXPECT_EQ(runs, 1);
}

TEST(Thread, FreeOnTerminateDeletesItselfWhenExecuteReturns) {
  std::atomic<bool> deleted{false};
  auto* thread = new ProbeThread(
      [](ProbeThread& self) {
        while (!self.Terminated()) Sleep(1);
      },
      &deleted);
  thread->SetFreeOnTerminate(true);
  HANDLE handle = duplicateHandle(thread->Handle());
  thread->Resume();
  Sleep(10);
  EXPECT_FALSE(deleted);
  thread->Terminate();
  ASSERT_EQ(WaitForSingleObject(handle, 5000), WAIT_OBJECT_0);
  CloseHandle(handle);
  EXPECT_TRUE(deleted);
}

TEST(Thread, SynchronizeRunsOnTheMainThreadAndBlocksTheWorkerUntilDone) {
  std::atomic<DWORD> methodThread{0};
  std::atomic<bool> methodDone{false};
  std::atomic<bool> workerSawDone{false};
  ProbeThread thread([&](ProbeThread& self) {
    self.Synchronize([&] {
      methodThread = GetCurrentThreadId();
      Sleep(30);  // the worker must still be waiting after this
      methodDone = true;
    });
    workerSawDone = methodDone.load();
  });
  thread.Resume();
  // Nothing runs the request until the main thread handles messages.
  Sleep(30);
  EXPECT_FALSE(methodDone);
  EXPECT_FALSE(thread.Finished()) << "the worker did not wait";
  HANDLE handle = thread.Handle();
  ASSERT_TRUE(pumpUntilEnded(handle));
  EXPECT_EQ(methodThread, MainThreadID);
  EXPECT_TRUE(workerSawDone);
}

TEST(Thread, SynchronizeOnTheMainThreadRunsAtOnce) {
  ProbeThread thread([](ProbeThread&) {});
  bool ran = false;
  thread.Synchronize([&] { ran = true; });
  EXPECT_TRUE(ran);
  thread.Resume();
  thread.WaitFor();
}

TEST(Thread, ManyRequestsInARowAllRunInOrder) {
  std::vector<int> order;
  ProbeThread thread([&](ProbeThread& self) {
    for (int i = 0; i < 200; ++i) self.Synchronize([&order, i] { order.push_back(i); });
  });
  thread.Resume();
  ASSERT_TRUE(pumpUntilEnded(thread.Handle()));
  ASSERT_EQ(order.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
}

// A message posted to this thread waits in its queue.
bool postedMessageWaiting() {
  return (HIWORD(GetQueueStatus(QS_POSTMESSAGE)) & QS_POSTMESSAGE) != 0;
}

// Handles what earlier tests left in the queue: from here on, a posted
// message is a new request.
void emptyQueue() {
  while (postedMessageWaiting()) pumpMessages();
}

// Runs `letGo` after ten seconds unless released first, so that a loop that
// does not end fails its test instead of hanging it.
class Deadline {
public:
  explicit Deadline(std::function<void()> letGo)
      : thread_([this, letGo] {
          for (int i = 0; i < 1000 && !released_; ++i) Sleep(10);
          if (!released_) {
            timedOut_ = true;
            letGo();
          }
        }) {}
  ~Deadline() { release(); }

  // Ends the wait; true when the deadline came first.
  bool release() {
    released_ = true;
    if (thread_.joinable()) thread_.join();
    return timedOut_;
  }

private:
  std::atomic<bool> released_{false}, timedOut_{false};
  std::thread thread_;
};

// A hidden window whose message stands for work that a synchronized method
// leaves behind (as a step leaves a picture to bring to the screen): it lasts
// until the worker has asked again, or until let go.
constexpr UINT kFollowUp = WM_APP + 1;
std::atomic<bool> followUpLetGo{false};

LRESULT CALLBACK followUpProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != kFollowUp) return DefWindowProcW(window, msg, wParam, lParam);
  while (!followUpLetGo && !postedMessageWaiting()) Sleep(1);
  return 0;
}

HWND makeFollowUpWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = followUpProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"ThreadTestFollowUp";
  RegisterClassW(&windowClass);
  return CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                         windowClass.hInstance, nullptr);
}

// A worker that asks again as soon as it is answered, as the move thread of a
// canvas does, while each answer leaves work behind that lasts until it has:
// the queue is never found empty, and a loop that runs until it is would go
// on for as long as the worker asks.
TEST(Thread, ProcessMessagesEndsWhileAWorkerKeepsAsking) {
  HWND followUp = makeFollowUpWindow();
  ASSERT_NE(followUp, nullptr);
  followUpLetGo = false;
  std::atomic<int> runs{0};
  ProbeThread worker([&](ProbeThread& self) {
    while (!self.Terminated())
      self.Synchronize([&] {
        ++runs;
        PostMessageW(followUp, kFollowUp, 0, 0);
      });
  });
  Deadline deadline([&] {
    followUpLetGo = true;
    worker.Terminate();
  });
  emptyQueue();
  worker.Resume();
  for (int i = 0; i < 5000 && !postedMessageWaiting(); ++i) Sleep(1);
  pumpMessages();
  EXPECT_FALSE(deadline.release()) << "ProcessMessages ended only once the worker was let go";
  EXPECT_GT(runs, 0);
  followUpLetGo = true;
  worker.Terminate();
  worker.WaitFor();
  pumpMessages();
  DestroyWindow(followUp);
}

// Two workers that ask again as soon as they are answered; each method ends
// only once the other worker has asked again, so a run until no request
// waits would never end.
TEST(Thread, CheckSynchronizeRunsOnlyTheRequestsWaitingWhenItStarts) {
  std::atomic<bool> letGo{false};
  std::atomic<int> runs{0};
  ProbeThread* second = nullptr;
  const TThreadMethod method = [&] {
    GetQueueStatus(QS_POSTMESSAGE);  // from here on, a posted message is a new request
    if (runs++ == 0) second->Resume();
    while (!letGo && !(LOWORD(GetQueueStatus(QS_POSTMESSAGE)) & QS_POSTMESSAGE)) Sleep(1);
  };
  auto keepAsking = [&](ProbeThread& self) {
    while (!self.Terminated()) self.Synchronize(method);
  };
  ProbeThread first(keepAsking), secondWorker(keepAsking);
  second = &secondWorker;
  Deadline deadline([&] {
    letGo = true;
    first.Terminate();
    secondWorker.Terminate();
  });
  emptyQueue();
  first.Resume();
  for (int i = 0; i < 5000 && !postedMessageWaiting(); ++i) Sleep(1);
  EXPECT_TRUE(CheckSynchronize());
  EXPECT_FALSE(deadline.release()) << "CheckSynchronize ended only once the workers were let go";
  EXPECT_EQ(runs, 1);
  letGo = true;
  first.Terminate();
  secondWorker.Terminate();
  first.WaitFor();
  secondWorker.WaitFor();
  pumpMessages();
}

TEST(Thread, AnExceptionOfTheMethodIsRaisedInTheWorker) {
  std::string caught;
  ProbeThread thread([&](ProbeThread& self) {
    try {
      self.Synchronize([] { throw Exception("step failed"); });
    } catch (const Exception& e) {
      caught = e.Message();
    }
    self.Synchronize([] { throw Exception("left Execute"); });
  });
  thread.Resume();
  ASSERT_TRUE(pumpUntilEnded(thread.Handle()));
  EXPECT_EQ(caught, "step failed");
  ASSERT_TRUE(thread.FatalException());
  try {
    std::rethrow_exception(thread.FatalException());
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "left Execute");
  }
}

TEST(Thread, WaitForOnTheMainThreadRunsTheRequestsOfTheThread) {
  int runs = 0;
  ProbeThread thread([&](ProbeThread& self) {
    for (int i = 0; i < 3; ++i) self.Synchronize([&] { ++runs; });
  });
  thread.Resume();
  thread.WaitFor();
  EXPECT_EQ(runs, 3);
}

// The request is already queued, its message waiting, when the wait begins.
TEST(Thread, WaitForRunsARequestMadeBeforeItBegan) {
  bool ran = false;
  ProbeThread thread([&](ProbeThread& self) { self.Synchronize([&] { ran = true; }); });
  thread.Resume();
  Sleep(100);
  thread.WaitFor();
  EXPECT_TRUE(ran);
}

// Two requests answered in one go: the first worker goes on as soon as its
// method has run, while the second method still runs.
TEST(Thread, AnAnsweredWorkerGoesOnWhileALaterMethodStillRuns) {
  std::atomic<int> methodsRun{0}, workersOn{0};
  bool sawTheFirstGoOn = false;
  auto body = [&](ProbeThread& self) {
    self.Synchronize([&] {
      if (methodsRun++ == 0) return;
      const DWORD start = GetTickCount();
      while (workersOn == 0 && GetTickCount() - start < 5000) Sleep(10);
      sawTheFirstGoOn = workersOn == 1;
    });
    ++workersOn;
  };
  ProbeThread first(body), second(body);
  first.Resume();
  second.Resume();
  Sleep(200);  // both requests wait by now
  CheckSynchronize();
  first.WaitFor();
  second.WaitFor();
  EXPECT_TRUE(sawTheFirstGoOn);
}

// The request goes out before the rest: its method runs while the worker
// rests, the call returns only once the rest is over, and Terminate cuts
// the rest short.
TEST(Thread, SynchronizeThenRestRunsTheMethodAtOnceAndReturnsAfterTheRest) {
  const DWORD start = GetTickCount();
  std::atomic<DWORD> returnedAfter{0};
  ProbeThread resting([&](ProbeThread& self) {
    self.SynchronizeThenRest([] {}, 300);
    returnedAfter = GetTickCount() - start;
  });
  resting.Resume();
  resting.WaitFor();
  EXPECT_GE(returnedAfter.load(), 290u) << "the call returned before the rest was over";

  std::atomic<bool> ran{false}, returned{false};
  ProbeThread terminated([&](ProbeThread& self) {
    self.SynchronizeThenRest([&] { ran = true; }, 120000);
    returned = true;
  });
  terminated.Resume();
  const DWORD guard = GetTickCount();
  while (!ran && GetTickCount() - guard < 60000) pumpMessages();
  EXPECT_TRUE(ran) << "the method waited for the rest";
  terminated.Terminate();
  terminated.WaitFor();
  EXPECT_TRUE(returned);
  EXPECT_LT(GetTickCount() - guard, 60000u) << "Terminate did not cut the rest short";
}

// A modal dialog's own loop, not the application's, serves the request: the
// synchronized method ends the dialog.
HWND modalDialog = nullptr;
ProbeThread* dialogWorker = nullptr;

INT_PTR CALLBACK endingDialogProc(HWND dialog, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) {
    modalDialog = dialog;
    dialogWorker->Resume();
    return TRUE;
  }
  return FALSE;
}

TEST(Thread, AModalLoopServesSynchronize) {
  // A dialog template without controls, DWORD-aligned as the system wants.
  struct alignas(4) Template {
    DLGTEMPLATE dialog;
    WORD menu, windowClass, title;
  } blank{};
  blank.dialog.style = WS_POPUP | WS_VISIBLE;
  blank.dialog.cx = 80;
  blank.dialog.cy = 40;

  DWORD ranOn = 0;
  ProbeThread thread([&](ProbeThread& self) {
    self.Synchronize([&] {
      ranOn = GetCurrentThreadId();
      EndDialog(modalDialog, 42);
    });
  });
  dialogWorker = &thread;
  INT_PTR result =
      DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &blank.dialog, nullptr, endingDialogProc, 0);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(ranOn, MainThreadID);
  thread.WaitFor();
  dialogWorker = nullptr;
}

}  // namespace
