/*
 * Wraps the system's window classes as controls. Each CreateParams has CreateSubClass copy a
 * system class and keep its window procedure; messages then enter through Dispatch, and
 * DefaultHandler passes them on to that procedure. Notifications come back as CN_COMMAND and reach
 * OnClick through Command and Click. State such as the hint, the default flag and the check mark
 * is held in the object, so it can be set before there is a window and is applied when one is
 * made.
 */
#include "StdCtrls.h"

// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commctrl.h>
// clang-format on

#include "Forms.h"
#include "SysUtils.h"

namespace {

// Two tools show one hint: the control's own window while it is enabled, and
// its rectangle on the form while it is disabled, since the pointer's
// messages then go to the form (group boxes let them through).
TOOLINFOW ownTool(HWND control) {
  // The V2 size leaves out the structure's last field, which older versions of the common controls
  // do not accept.
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = control;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  return tool;
}

TOOLINFOW formTool(HWND form, HWND control) {
  TOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = form;
  // Without TTF_IDISHWND this is a mere identifier, and the rectangle decides where the hint
  // shows. The control's handle keeps the tools of one form apart, while hwnd tells this tool from
  // the control's own.
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  GetWindowRect(control, &tool.rect);
  // Both corners go from screen coordinates to the form's client coordinates, in which the tooltip
  // expects the rectangle.
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&tool.rect), 2);
  return tool;
}

}  // namespace

// Must run from CreateParams, before the window gets its first message, because DefaultHandler
// calls through the procedure saved here. The copy keeps the system's extra window bytes, which
// that procedure relies on. An unknown class name raises an exception.
void TStdControl::CreateSubClass(TCreateParams& Params, const wchar_t* SystemClass) {
  WNDCLASSW system;
  if (!GetClassInfoW(nullptr, SystemClass, &system)) RaiseLastOSError();
  FDefWndProc = system.lpfnWndProc;
  // The copy is meant for this module alone, not for every module of the process.
  system.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
  Params.WindowClass = system;
}

void TStdControl::DefaultHandler(TMessage& Message) {
  Message.Result = CallWindowProcW(FDefWndProc, Handle(), Message.Msg, Message.WParam, Message.LParam);
}

void TStdControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CREATE:
      // The base class goes first, so that the system's procedure has set up the window before it
      // is given a font. Without a parent form the control keeps the system's font.
      TWinControl::Dispatch(Message);
      if (TCustomForm* form = GetParentForm(this))
        SendMessageW(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(form->Font()->Handle()), FALSE);
      AddHintTools();
      break;
    case WM_DESTROY:
      // The tools are found by the window handle, so they have to go while it is still valid.
      RemoveHintTools();
      TWinControl::Dispatch(Message);
      break;
    // The system's class paints its own background.
    case WM_ERASEBKGND: DefaultHandler(Message); break;
    case CN_COMMAND: Command(HIWORD(Message.WParam)); break;
    default: TWinControl::Dispatch(Message); break;
  }
}

void TStdControl::Click() {
  if (OnClick) OnClick(this);
}

void TStdControl::SetHint(const std::string& Value) {
  // The old tools go before the value changes and new ones are added after it. AddHintTools adds
  // nothing for an empty hint, so setting one simply removes the tooltip.
  RemoveHintTools();
  FHint = Value;
  AddHintTools();
}

void TStdControl::SetShowHint(bool Value) {
  RemoveHintTools();
  FShowHint = Value;
  AddHintTools();
}

void TStdControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (!HandleAllocated() || !FShowHint || FHint.empty()) return;
  TCustomForm* form = GetParentForm(this);
  HWND hints = form != nullptr ? form->HintWindow(false) : nullptr;
  if (hints == nullptr) return;
  // Only the form's tool holds a rectangle that has to be moved; the control's own tool follows
  // its window.
  TOOLINFOW tool = formTool(form->Handle(), Handle());
  SendMessageW(hints, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TStdControl::AddHintTools() {
  TCustomForm* form = GetParentForm(this);
  if (!HandleAllocated() || !FShowHint || FHint.empty() || form == nullptr) return;
  // lpszText is not const, hence a local copy. It need only last for the calls, as the tooltip
  // window keeps its own text.
  std::wstring text = Utf8ToWide(FHint);
  HWND hints = form->HintWindow();
  for (TOOLINFOW tool : {ownTool(Handle()), formTool(form->Handle(), Handle())}) {
    tool.lpszText = &text[0];
    SendMessageW(hints, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void TStdControl::RemoveHintTools() {
  TCustomForm* form = GetParentForm(this);
  HWND hints = form != nullptr ? form->HintWindow(false) : nullptr;
  if (!HandleAllocated() || hints == nullptr) return;
  // The tooltip finds a tool by hwnd and uId alone, so the rectangle computed here need not match
  // the one that was added.
  for (TOOLINFOW tool : {ownTool(Handle()), formTool(form->Handle(), Handle())})
    SendMessageW(hints, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

TGroupBox::TGroupBox(TComponent* AOwner) : TStdControl(AOwner) {
  SetBounds(0, 0, 185, 105);
}

void TGroupBox::CreateParams(TCreateParams& Params) {
  TStdControl::CreateParams(Params);
  CreateSubClass(Params, L"BUTTON");
  Params.WinClassName = L"TGroupBox";
  Params.Style |= BS_GROUPBOX;
  // The dialog manager's Tab goes into the box's controls.
  Params.ExStyle |= WS_EX_CONTROLPARENT;
}

// The box's inside shows the colour of the box, like any other parent.
void TGroupBox::Dispatch(TMessage& Message) {
  // This goes past TStdControl, which would leave the painting to the system's procedure.
  if (Message.Msg == WM_ERASEBKGND)
    TWinControl::Dispatch(Message);
  else
    TStdControl::Dispatch(Message);
}

TLabel::TLabel(TComponent* AOwner) : TStdControl(AOwner) {
  SetBounds(0, 0, 65, 17);
}

void TLabel::CreateParams(TCreateParams& Params) {
  TStdControl::CreateParams(Params);
  CreateSubClass(Params, L"STATIC");
  Params.WinClassName = L"TLabel";
  Params.Style |= SS_LEFTNOWORDWRAP;
}

TEdit::TEdit(TComponent* AOwner) : TStdControl(AOwner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
}

void TEdit::CreateParams(TCreateParams& Params) {
  TStdControl::CreateParams(Params);
  CreateSubClass(Params, L"EDIT");
  Params.WinClassName = L"TEdit";
  Params.Style |= ES_AUTOHSCROLL | ES_LEFT;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TEdit::Dispatch(TMessage& Message) {
  // The control takes the focus in the middle of its button-down handling,
  // and places the caret itself.
  const bool click = Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK;
  // The WM_SETFOCUS caused by a click arrives in a nested Dispatch while the call below is still
  // running, and finds the flag set.
  if (click) FClicked = true;
  TStdControl::Dispatch(Message);
  if (click) FClicked = false;
  // 0 lifts the system's limit of 32767 characters.
  if (Message.Msg == WM_CREATE) SendMessageW(Handle(), EM_LIMITTEXT, 0, 0);
  // Read from the live window, so that an edit created with ES_MULTILINE keeps its caret and
  // selection when it takes the focus.
  const bool oneLine = (GetWindowLongPtrW(Handle(), GWL_STYLE) & ES_MULTILINE) == 0;
  if (Message.Msg == WM_SETFOCUS && !FClicked && oneLine) SendMessageW(Handle(), EM_SETSEL, 0, -1);
}

TButton::TButton(TComponent* AOwner) : TStdControl(AOwner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
}

void TButton::CreateParams(TCreateParams& Params) {
  TStdControl::CreateParams(Params);
  CreateSubClass(Params, L"BUTTON");
  Params.WinClassName = L"TButton";
  Params.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool Value) {
  FDefault = Value;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETSTYLE, Value ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Command(WORD NotifyCode) {
  if (NotifyCode == BN_CLICKED) Click();
}

bool TButton::AnswersEnter() {
  if (!Enabled() || !Showing()) return false;
  // With no focused control, or one that is not a button, such as an edit, the cast gives null and
  // the default button answers. If another button has the focus, this one stays silent.
  TWinControl* focused = FindControl(GetFocus());
  if (focused == this) return true;
  return FDefault && dynamic_cast<TButton*>(focused) == nullptr;
}

void TButton::Dispatch(TMessage& Message) {
  // Worked out for whatever message comes in, but it counts only together with CM_DIALOGKEY below.
  const bool escape = Message.WParam == VK_ESCAPE && FCancel && Enabled() && Showing();
  if (Message.Msg == CM_DIALOGKEY && ((Message.WParam == VK_RETURN && AnswersEnter()) || escape)) {
    Click();
    Message.Result = 1;
    return;
  }
  TStdControl::Dispatch(Message);
}

TCheckBox::TCheckBox(TComponent* AOwner) : TStdControl(AOwner) {
  SetBounds(0, 0, 97, 17);
  SetTabStop(true);
}

void TCheckBox::CreateParams(TCreateParams& Params) {
  TStdControl::CreateParams(Params);
  CreateSubClass(Params, L"BUTTON");
  Params.WinClassName = L"TCheckBox";
  Params.Style |= BS_AUTOCHECKBOX;
}

bool TCheckBox::Checked() const {
  return FChecked;
}

void TCheckBox::SetChecked(bool Value) {
  if (Value == FChecked) return;
  // Stored before Click, so that a handler reading Checked sees the new state. BM_SETCHECK sends
  // no BN_CLICKED, which is why Click is called here.
  FChecked = Value;
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, Value ? BST_CHECKED : BST_UNCHECKED, 0);
  Click();
}

void TCheckBox::Dispatch(TMessage& Message) {
  TStdControl::Dispatch(Message);
  if (Message.Msg == WM_CREATE)
    SendMessageW(Handle(), BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The box has toggled itself already.
void TCheckBox::Command(WORD NotifyCode) {
  if (NotifyCode != BN_CLICKED) return;
  // Takes over the window's state before the handler runs, as SetChecked does.
  FChecked = SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  Click();
}
