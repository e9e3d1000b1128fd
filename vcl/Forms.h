// The application object, forms and the screen.
//
// TApplication: its hidden top-level window, the message loop with the idle
// event, the standard display of exceptions, and the main form.
//
//   Application->Initialize();
//   Application->CreateForm(frmMain);   // the first form made is the main form
//   Application->Run();                 // shows it; until it closes or Terminate
//
// Idle: when the queue is empty the loop calls OnIdle with Done = true;
// Done left true makes it wait for the next message, false calls OnIdle
// again at once. Key messages for a control on a form go through the dialog
// manager first (IsDialogMessageW): Tab moves the focus in tab order, Enter
// presses the default button, or the button that has the focus.
//
// TForm: a top-level window with border style and icons, stay-on-top style,
// caption, client size, position, window state, input-method mode, pointer
// shape over the client area, and the font of its controls. Close (also from
// the title bar) asks OnClose; closing the main form ends Run. A derived form
// builds its controls in its constructor, then calls DoCreate (OnCreate), as a
// form loaded from its description would; OnDestroy runs when it is deleted.
// The control that had the focus gets it back when the form is activated
// again; the first time, the first control in tab order gets it. A form
// described at 96 dots per inch scales itself to another density (ScaleTo),
// and with Scaled follows its window to a monitor of another (WM_DPICHANGED).
#pragma once

#include <windows.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>

#include "Classes.h"
#include "Controls.h"
#include "Font.h"
#include "Sets.h"

using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
// Sees every message the loop takes from the queue; Handled stops it there.
using TMessageEvent = std::function<void(MSG& Msg, bool& Handled)>;

class TMainMenu;

// The results of a modal form.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = IDOK;
constexpr TModalResult mrCancel = IDCANCEL;

enum TFormBorderStyle : uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon : uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
enum TFormStyle : uint8_t { fsNormal, fsStayOnTop };
// poDefault and friends leave position and size to the system (overlapping
// windows only); poScreenCenter centres the form when it is first shown;
// poMainFormCenter centres it then over the application's main form while
// that shows (else on the screen), within the work area of its monitor.
enum TPosition : uint8_t {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poMainFormCenter
};
enum TWindowState : uint8_t { wsNormal, wsMinimized, wsMaximized };
// imDisable: no input-method editor for the window; imDontCare: the system's.
enum TImeMode : uint8_t { imDisable, imDontCare };
enum TCloseAction : uint8_t { caNone, caHide, caFree, caMinimize };

using TBorderIcons = TSet<TBorderIcon>;

// Pointer shapes; crDefault leaves the window class's pointer.
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crHandPoint = -21;

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

// Sent to every control of a form, deepest last, until one answers with a
// non-zero result: WParam is the key (VK_RETURN) the dialog manager reported.
constexpr UINT CM_DIALOGKEY = 0xB000 + 0x0500;
// Posted by Release: the form deletes itself.
constexpr UINT CM_RELEASE = 0xB000 + 0x0501;

class TCustomForm : public TWinControl {
public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value) { FPosition = Value; }
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);
  TImeMode ImeMode() const { return FImeMode; }
  void SetImeMode(TImeMode Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  // The font of the form's controls.
  TFont* Font() const { return FFont; }

  // The inner size; setting it sizes the window around it.
  int ClientWidth();
  int ClientHeight();
  void SetClientWidth(int Value);
  void SetClientHeight(int Value);

  void Show();
  void Hide();
  void SetVisible(bool Value) override;
  // Asks OnClose what to do (caHide unless it says otherwise); the main form
  // ends the application's message loop instead.
  void Close();
  // Deletes the form once the messages posted before are handled.
  void Release();

  // Scales the font, the client area and every control's bounds by M / D
  // (MulDiv, rounding to nearest).
  void ScaleBy(int M, int D);
  // The dots per inch the form's sizes are meant for: 96 as designed, then
  // what ScaleTo made them for.
  int PixelsPerInch() const { return FPixelsPerInch; }
  void ScaleTo(int Dpi);
  // Whether the form follows a change of its monitor's dots per inch
  // (WM_DPICHANGED, for per-monitor aware programs): it scales itself and
  // takes the rectangle the system suggests. Off unless set.
  bool Scaled = false;

  // The tooltip window that shows the hints of the form's controls; made
  // when asked for, or null.
  HWND HintWindow(bool Make = true);

  // The menu bar (null: none); its commands go to its items.
  TMainMenu* Menu() const { return FMenu; }
  void SetMenu(TMainMenu* Value);

  // Shows the form with the application's other windows disabled and
  // handles messages until ModalResult is set (Close sets mrCancel, and so
  // does the end of the application); then hides it and returns ModalResult.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnResize;
  TCloseEvent OnClose;

protected:
  void CreateParams(TCreateParams& Params) override;
  // OnCreate; an exception it raises goes to the application's display.
  void DoCreate();
  // OnDestroy, once; the destructor of a derived form calls it first, while
  // the form's parts still exist, else the base destructor does.
  void DoDestroy();
  virtual void Resize();

private:
  void RecreateFrame();
  void ApplyImeMode();
  void FontChanged();
  void ShowWithState();
  void CentreOverMainForm();
  void WMActivate(TMessage& Message);
  void WMSetCursor(TMessage& Message);
  void WMSize(TMessage& Message);
  void WMCommand(TMessage& Message);
  void WMDpiChanged(TMessage& Message);
  // Width and height of the frame around the client area.
  SIZE FrameSize();

  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
  TFormStyle FFormStyle = fsNormal;
  TPosition FPosition = poDesigned;
  TWindowState FWindowState = wsNormal;
  TImeMode FImeMode = imDontCare;
  TCursor FCursor = crDefault;
  TFont* FFont;
  HWND FHintWindow = nullptr;
  HWND FFocusedWindow = nullptr;
  bool FShownBefore = false;
  bool FDestroyed = false;
  TMainMenu* FMenu = nullptr;
  bool FModal = false;
  TModalResult FModalResult = mrNone;
  int FPixelsPerInch = 96;
};

// What a form's description publishes.
class TForm : public TCustomForm {
public:
  using TControl::OnMouseDown;
  using TControl::OnMouseMove;
  using TControl::OnMouseUp;
  using TCustomForm::TCustomForm;
  using TWinControl::OnKeyDown;
  using TWinControl::OnKeyPress;
  using TWinControl::OnKeyUp;
};

// The form that a control is on, or null.
TCustomForm* GetParentForm(TControl* Control);

// The work area (the screen but the task bar and docked bars) of the monitor
// the window is on, or nearest to.
RECT WorkAreaOf(HWND Window);
// The rectangle moved, and made smaller where it is larger, so that it lies
// within Area.
RECT KeepWithin(RECT Rect, const RECT& Area);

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

  // Makes a form owned by the application; the first one made is the main
  // form. Reference is set once the form's constructor is done.
  template <class T>
  void CreateForm(T*& Reference);
  TCustomForm* MainForm() const { return FMainForm; }
  // Whether Run shows the main form.
  bool ShowMainForm = true;

  // Shows the main form, then handles messages until Terminate; exceptions
  // that escape a message or the idle event are shown and the loop goes on.
  void Run();
  // Handles one message, or runs the idle event when there is none and then,
  // unless the event asks to be called again, waits for the next message and
  // handles it.
  void HandleMessage();
  // Handles every message waiting, without idling; the Synchronize requests
  // of worker threads twice at most, not again as they keep coming.
  void ProcessMessages();
  // Ends Run once the messages posted before are handled.
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // Call inside a catch block: shows the exception being handled.
  void HandleException(TObject* Sender);
  // A stop box with the message, ended by a full stop, under the Title.
  void ShowException(const std::exception& E);

  TIdleEvent OnIdle;
  TMessageEvent OnMessage;

private:
  friend class TCustomForm;  // a deleted main form leaves
  static LRESULT CALLBACK WndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
  // Handles the next message but none numbered Skip (0: every message).
  bool ProcessMessage(MSG& Msg, UINT Skip = 0);
  // Hands a message taken from the queue to OnMessage, the dialog manager or
  // its window; WM_QUIT ends Run.
  void DispatchOne(MSG& Msg);
  // Waits for the next message and handles it.
  void WaitAndDispatch();
  bool IsDialogKey(MSG& Msg);
  void Idle();

  HWND FHandle = nullptr;
  std::string FTitle;
  bool FTerminated = false;
  TCustomForm* FMainForm = nullptr;
};

extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& Reference) {
  Reference = new T(this);
  if constexpr (std::is_base_of<TCustomForm, T>::value) {
    if (FMainForm == nullptr) {
      Reference->HandleNeeded();
      FMainForm = Reference;
    }
  }
}

// The primary screen.
class TScreen : public TComponent {
public:
  using TComponent::TComponent;
  int Width() const { return GetSystemMetrics(SM_CXSCREEN); }
  int Height() const { return GetSystemMetrics(SM_CYSCREEN); }
  // The system's dots per inch, those of the main monitor.
  int PixelsPerInch() const;
};

extern TScreen* Screen;
