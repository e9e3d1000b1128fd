// Worker threads and Synchronize.
//
//   class TWorker : public TThread {
//     void Execute() override { while (!Terminated()) Synchronize([this] { ... }); }
//   };
//   auto* worker = new TWorker(true);   // always made suspended
//   worker->SetFreeOnTerminate(true);   // deletes itself when Execute returns
//   worker->Resume();
//
// Synchronize hands a method to the main thread and blocks the worker until
// it has run there: the request is queued and a message posted to a hidden
// window of the main thread, so any message loop runs it (Run, HandleMessage,
// ProcessMessages, a modal dialog, a message box). An exception of the method
// is carried back and raised again in the worker. An exception that leaves
// Execute ends the thread and is kept in FatalException.
//
// Threads are made on the main thread. Terminated is the only state both
// threads touch.
#pragma once

#include <windows.h>

#include <atomic>
#include <exception>
#include <functional>

#include "Classes.h"

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

using TThreadMethod = std::function<void()>;

// The thread that runs the message loop, where synchronized methods run.
extern const DWORD MainThreadID;
// The message, posted to a hidden window of the main thread, that has it run
// the waiting Synchronize requests.
constexpr UINT SynchronizeMessage = WM_APP + 0x51;

class TThread : public TObject {
public:
  // A thread started here could reach Execute before the derived object is
  // made, so it is always made suspended: CreateSuspended false is refused
  // with an Exception. Resume starts it.
  explicit TThread(bool CreateSuspended);
  // Of a thread that still runs: Terminate, start it if it never ran, wait
  // for it (running its Synchronize requests meanwhile). The derived part is
  // gone by then, so end a running thread (Terminate, WaitFor) before
  // deleting it; this wait is only the last guard.
  ~TThread() override;

  // Decrements the suspension count; resuming a running thread does nothing.
  void Resume();
  // Asks Execute to end; Execute reads Terminated.
  void Terminate() { FTerminated = true; }
  // Waits until Execute has returned; on the main thread it runs the
  // thread's Synchronize requests meanwhile. Not for FreeOnTerminate threads.
  DWORD WaitFor();

  bool FreeOnTerminate() const { return FFreeOnTerminate; }
  void SetFreeOnTerminate(bool Value) { FFreeOnTerminate = Value; }
  TThreadPriority Priority() const;
  void SetPriority(TThreadPriority Value);

  HANDLE Handle() const { return FHandle; }
  DWORD ThreadID() const { return FThreadID; }
  bool Finished() const { return FFinished; }
  std::exception_ptr FatalException() const { return FFatalException; }

protected:
  virtual void Execute() = 0;
  bool Terminated() const { return FTerminated; }
  // Runs Method on the main thread; called there, runs it at once.
  void Synchronize(const TThreadMethod& Method);
  // Synchronize for a worker that rests after each call anyway: once the
  // request is on its way the worker rests RestMs (see Rest), and only then
  // waits for the answer, if it has not come. An answer that comes during
  // the rest wakes nobody: one wake-up a call instead of two.
  void SynchronizeThenRest(const TThreadMethod& Method, DWORD RestMs);
  // Sleeps Ms milliseconds, in slices short enough that Terminate is seen
  // soon; returns early once terminated.
  void Rest(DWORD Ms);
  DWORD ReturnValue = 0;

private:
  static unsigned __stdcall ThreadProc(void* Parameter);

  HANDLE FHandle = nullptr;
  DWORD FThreadID = 0;
  std::atomic<bool> FTerminated{false};
  std::atomic<bool> FFreeOnTerminate{false};
  std::atomic<bool> FFinished{false};
  bool FStarted = false;
  std::exception_ptr FFatalException;
};

// Runs the Synchronize requests waiting for the main thread, not those made
// meanwhile; true when there were any. The hidden window calls it; a wait on
// the main thread may too.
bool CheckSynchronize();
