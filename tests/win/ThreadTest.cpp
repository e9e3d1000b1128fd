// Worker threads: suspended start, priority, self-deletion, and Synchronize
// handing methods to the main thread through whatever message loop runs.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>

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
