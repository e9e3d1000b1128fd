#include "Thread.h"

#include <process.h>

#include <deque>
#include <mutex>

#include "HiddenWindow.h"
#include "SysUtils.h"

// Static initialisation runs on the thread that starts the program.
const DWORD MainThreadID = GetCurrentThreadId();

namespace {

// One request of a worker: the method, and what the main thread reports back.
struct SyncRequest {
  const TThreadMethod* method;
  std::exception_ptr error;
  HANDLE done;  // set once the method has run
};

// The requests waiting for the main thread, oldest first, and an event set
// whenever one is queued (a wait on the main thread watches it).
struct SyncQueue {
  std::mutex lock;
  std::deque<SyncRequest*> requests;
  HANDLE queued = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HWND window = nullptr;  // made on the main thread
};

// Never deleted: a worker may still queue a request while the program's
// static objects are being destroyed at exit.
SyncQueue& syncQueue() {
  static SyncQueue* queue = new SyncQueue;
  return *queue;
}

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
  std::deque<SyncRequest*> waiting;
  {
    SyncQueue& queue = syncQueue();
    std::lock_guard<std::mutex> guard(queue.lock);
    waiting.swap(queue.requests);
  }
  for (SyncRequest* request : waiting) {
    // The method may run a message loop that handles later requests itself.
    try {
      (*request->method)();
    } catch (...) {
      request->error = std::current_exception();
    }
    SetEvent(request->done);  // the worker owns the request from here on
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
    HANDLE handles[2] = {FHandle, syncQueue().queued};
    while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) CheckSynchronize();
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
  if (GetCurrentThreadId() == MainThreadID) {
    Method();
    return;
  }
  SyncQueue& queue = syncQueue();
  if (queue.window == nullptr) throw Exception("Synchronize needs a thread made on the main thread");
  SyncRequest request{&Method, nullptr, CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  if (request.done == nullptr) RaiseLastOSError();
  {
    std::lock_guard<std::mutex> guard(queue.lock);
    queue.requests.push_back(&request);
  }
  SetEvent(queue.queued);
  // A full message queue refuses the post; try again until the request has
  // a message on its way (or has been run by an earlier one).
  while (!PostMessageW(queue.window, SynchronizeMessage, 0, 0)) {
    if (WaitForSingleObject(request.done, 10) == WAIT_OBJECT_0) break;
  }
  WaitForSingleObject(request.done, INFINITE);
  CloseHandle(request.done);
  if (request.error) std::rethrow_exception(request.error);
}
