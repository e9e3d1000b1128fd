#include "Thread.h"

#include <process.h>

#include <deque>

#include "HiddenWindow.h"
#include "SysUtils.h"

// Static initialisation runs on the thread that starts the program.
const DWORD MainThreadID = GetCurrentThreadId();

namespace {

// One request of a worker: the method, and what the main thread reports back.
struct SyncRequest {
  const TThreadMethod* method;
  std::exception_ptr error;
  bool answered = false;  // under the queue's lock; the method has run
};

// The requests waiting for the main thread, oldest first. A slim lock and a
// condition variable carry the answers: a frame-paced worker asks many times
// a second, and unlike an event per request they cost no round trip to the
// system when nobody has to wait (and little when somebody does).
struct SyncQueue {
  SRWLOCK lock = SRWLOCK_INIT;
  CONDITION_VARIABLE answered = CONDITION_VARIABLE_INIT;
  std::deque<SyncRequest*> requests;
  // WaitFor on the main thread watches `queued`, set only while one waits.
  int mainWaits = 0;
  HANDLE queued = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HWND window = nullptr;  // made on the main thread
};

// Never deleted: a worker may still queue a request while the program's
// static objects are being destroyed at exit.
SyncQueue& syncQueue() {
  static SyncQueue* queue = new SyncQueue;
  return *queue;
}

class SyncLock {
public:
  explicit SyncLock(SyncQueue& queue) : queue_(queue) { AcquireSRWLockExclusive(&queue_.lock); }
  ~SyncLock() { ReleaseSRWLockExclusive(&queue_.lock); }
  SyncLock(const SyncLock&) = delete;
  SyncLock& operator=(const SyncLock&) = delete;

  // Waits until the main thread has answered the request; a timed wait
  // waits once, for at most timeoutMs. True when answered.
  bool waitAnswered(const SyncRequest& request, DWORD timeoutMs) {
    if (timeoutMs != INFINITE) {
      if (!request.answered) SleepConditionVariableSRW(&queue_.answered, &queue_.lock, timeoutMs, 0);
      return request.answered;
    }
    while (!request.answered) SleepConditionVariableSRW(&queue_.answered, &queue_.lock, INFINITE, 0);
    return true;
  }

private:
  SyncQueue& queue_;
};

LRESULT CALLBACK syncWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  if (Msg == SynchronizeMessage) {
    CheckSynchronize();
    return 0;
  }
  return DefWindowProcW(Window, Msg, WParam, LParam);
}

// A message-only window of the main thread: every message loop of that
// thread, modal ones included, dispatches what is posted to it.
void makeSyncWindow() {
  SyncQueue& queue = syncQueue();
  if (queue.window != nullptr) return;
  queue.window = CreateMessageWindow(L"TThreadSynchronize", syncWindowProc);
}

constexpr int kWin32Priority[] = {THREAD_PRIORITY_IDLE,         THREAD_PRIORITY_LOWEST,
                                  THREAD_PRIORITY_BELOW_NORMAL, THREAD_PRIORITY_NORMAL,
                                  THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
                                  THREAD_PRIORITY_TIME_CRITICAL};

}  // namespace

bool CheckSynchronize() {
  // Only the requests waiting now: a worker asks again as soon as it is
  // answered, and a loop until the queue is empty might never end. A later
  // request has its own message on its way.
  SyncQueue& queue = syncQueue();
  std::deque<SyncRequest*> waiting;
  {
    SyncLock guard(queue);
    waiting.swap(queue.requests);
  }
  for (SyncRequest* request : waiting) {
    // The method may run a message loop that handles later requests itself.
    try {
      (*request->method)();
    } catch (...) {
      request->error = std::current_exception();
    }
    {
      SyncLock guard(queue);
      request->answered = true;  // the worker owns the request from here on
    }
    // At once, not after the others: a later method may run for long.
    WakeAllConditionVariable(&queue.answered);
  }
  return !waiting.empty();
}

TThread::TThread(bool CreateSuspended) {
  if (!CreateSuspended) throw Exception("TThread must be created suspended; Resume starts it");
  if (GetCurrentThreadId() == MainThreadID) makeSyncWindow();
  unsigned id = 0;
  FHandle = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, &id));
  if (FHandle == nullptr) RaiseLastOSError();
  FThreadID = id;
}

TThread::~TThread() {
  if (GetCurrentThreadId() != FThreadID && !FFinished) {
    Terminate();
    if (!FStarted) Resume();
    WaitFor();
  }
  CloseHandle(FHandle);
}

unsigned __stdcall TThread::ThreadProc(void* Parameter) {
  auto* thread = static_cast<TThread*>(Parameter);
  try {
    thread->Execute();
  } catch (...) {
    thread->FFatalException = std::current_exception();
  }
  const DWORD result = thread->ReturnValue;
  const bool freeIt = thread->FFreeOnTerminate;
  thread->FFinished = true;
  if (freeIt) delete thread;
  return result;
}

void TThread::Resume() {
  FStarted = true;
  ResumeThread(FHandle);
}

DWORD TThread::WaitFor() {
  if (GetCurrentThreadId() == MainThreadID) {
    // The thread may be waiting inside Synchronize for this very thread.
    SyncQueue& queue = syncQueue();
    {
      SyncLock guard(queue);
      ++queue.mainWaits;
    }
    HANDLE handles[2] = {FHandle, queue.queued};
    do {
      CheckSynchronize();  // also those queued before `queued` was watched
    } while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1);
    SyncLock guard(queue);
    --queue.mainWaits;
  } else {
    WaitForSingleObject(FHandle, INFINITE);
  }
  DWORD code = 0;
  GetExitCodeThread(FHandle, &code);
  return code;
}

TThreadPriority TThread::Priority() const {
  const int win32 = GetThreadPriority(FHandle);
  for (int p = tpIdle; p <= tpTimeCritical; ++p)
    if (kWin32Priority[p] == win32) return static_cast<TThreadPriority>(p);
  return tpNormal;
}

void TThread::SetPriority(TThreadPriority Value) {
  SetThreadPriority(FHandle, kWin32Priority[Value]);
}

void TThread::Synchronize(const TThreadMethod& Method) {
  SynchronizeThenRest(Method, 0);
}

void TThread::SynchronizeThenRest(const TThreadMethod& Method, DWORD RestMs) {
  if (GetCurrentThreadId() == MainThreadID) {
    Method();
    return;
  }
  SyncQueue& queue = syncQueue();
  if (queue.window == nullptr) throw Exception("Synchronize needs a thread made on the main thread");
  SyncRequest request{&Method, nullptr};
  bool mainWaits = false;
  {
    SyncLock guard(queue);
    queue.requests.push_back(&request);
    mainWaits = queue.mainWaits > 0;
  }
  if (mainWaits) SetEvent(queue.queued);
  // A full message queue refuses the post; try again until the request has
  // a message on its way (or has been run by an earlier one).
  while (!PostMessageW(queue.window, SynchronizeMessage, 0, 0)) {
    SyncLock guard(queue);
    if (guard.waitAnswered(request, 10)) break;
  }
  Rest(RestMs);
  {
    SyncLock guard(queue);
    guard.waitAnswered(request, INFINITE);
  }
  if (request.error) std::rethrow_exception(request.error);
}

void TThread::Rest(DWORD Ms) {
  constexpr DWORD kSliceMs = 50;
  while (Ms > 0 && !Terminated()) {
    const DWORD slice = Ms < kSliceMs ? Ms : kSliceMs;
    Sleep(slice);
    Ms -= slice;
  }
}
