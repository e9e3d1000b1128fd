// The application object: its hidden top-level window, the message loop with
// the idle event, and the standard display of exceptions.
//
//   Application->Initialize();
//   Application->OnIdle = [](TObject*, bool& Done) { ...; Done = false; };
//   Application->Run();            // until Terminate
//
// Idle: when the queue is empty the loop calls OnIdle with Done = true;
// Done left true makes it wait for the next message, false calls OnIdle
// again at once.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>

#include "Classes.h"

using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;

class TApplication : public TComponent {
public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  void Initialize();
  // The hidden top-level window, made on first use.
  HWND Handle();

  // Caption of the hidden window and of exception boxes; the program's file
  // name without extension unless set.
  std::string Title() const;
  void SetTitle(const std::string& Value);

  // Handles messages until Terminate; exceptions that escape a message or the
  // idle event are shown and the loop goes on.
  void Run();
  // Handles one message, or runs the idle event when there is none.
  void HandleMessage();
  // Handles every message waiting, without idling.
  void ProcessMessages();
  // Ends Run once the messages posted before are handled.
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // Call inside a catch block: shows the exception being handled.
  void HandleException(TObject* Sender);
  // A stop box with the message, ended by a full stop, under the Title.
  void ShowException(const std::exception& E);

  TIdleEvent OnIdle;

private:
  static LRESULT CALLBACK WndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
  bool ProcessMessage(MSG& Msg);
  void Idle();

  HWND FHandle = nullptr;
  std::string FTitle;
  bool FTerminated = false;
};

extern TApplication* Application;
