// TCustomForm: a top-level window with a frame, its font, focus and closing.
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commctrl.h>
#include <imm.h>
// clang-format on

#include <functional>

#include "Forms.h"
#include "HiddenWindow.h"
#include "Menus.h"
#include "SysUtils.h"

namespace {

// The style bits that RecreateFrame replaces. Bits outside these two masks, such as WS_VISIBLE and
// WS_DISABLED, must survive a change of border.
constexpr DWORD kFrameStyles =
    WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// Stay-on-top is no frame style: only SetWindowPos may change it.
constexpr DWORD kFrameExStyles =
    WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_CONTEXTHELP;

// Null, for crNone, makes SetCursor show no pointer. crArrow and unknown numbers fall through to
// the arrow. These system cursors are shared, so nobody destroys them.
HCURSOR cursorHandle(TCursor cursor) {
  const wchar_t* shape = IDC_ARROW;
  switch (cursor) {
    case crNone: return nullptr;
    case crCross: shape = IDC_CROSS; break;
    case crIBeam: shape = IDC_IBEAM; break;
    case crHourGlass: shape = IDC_WAIT; break;
    case crNo: shape = IDC_NO; break;
    case crHandPoint: shape = IDC_HAND; break;
    default: break;
  }
  return LoadCursorW(nullptr, shape);
}

// Every windowed control below Parent, depth first.
template <class Visit>
void forEachWindowed(TWinControl* Parent, Visit visit) {
  for (int i = 0; i < Parent->ControlCount(); ++i) {
    if (auto* child = dynamic_cast<TWinControl*>(Parent->Controls(i))) {
      visit(child);
      forEachWindowed(child, visit);
    }
  }
}

}  // namespace

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner), FFont(new TFont) {
  // A form starts hidden; SetVisible later makes the window and shows it in FWindowState.
  TWinControl::SetVisible(false);
  FFont->OnChange = [this](TObject*) { FontChanged(); };
}

TCustomForm::~TCustomForm() {
  DoDestroy();
  // Otherwise MainForm() would go on returning a deleted form. With null here, the next form made
  // by CreateForm becomes the main form.
  if (Application->FMainForm == this) Application->FMainForm = nullptr;
  // The controls' windows go before the font they use.
  DestroyHandle();
  delete FFont;
}

void TCustomForm::DoCreate() {
  try {
    if (OnCreate) OnCreate(this);
  } catch (...) {
    Application->HandleException(this);
  }
}

void TCustomForm::DoDestroy() {
  if (FDestroyed) return;
  // Set before the handler runs, so that OnDestroy is not called a second time even if it raises.
  FDestroyed = true;
  // This also runs from destructors, and an exception leaving a destructor would end the program,
  // so it is shown here instead.
  try {
    if (OnDestroy) OnDestroy(this);
  } catch (...) {
    Application->HandleException(this);
  }
}

void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WinClassName = L"TForm";
  Params.WindowClass.hIcon = ProgramIcon();
  if (Parent() == nullptr) {
    // Owned by the application's window: no taskbar button of its own.
    Params.WndParent = Application->Handle();
    // The border style alone decides about WS_POPUP, and the test for an overlapping window below
    // relies on that. bsSizeable with the default icons, for instance, ends up with caption, thick
    // frame, system menu and both boxes but no WS_POPUP.
    Params.Style &= ~static_cast<DWORD>(WS_POPUP);
    switch (FBorderStyle) {
      case bsNone: Params.Style |= WS_POPUP; break;
      case bsSingle:
      case bsToolWindow: Params.Style |= WS_CAPTION; break;
      case bsSizeable:
      case bsSizeToolWin: Params.Style |= WS_CAPTION | WS_THICKFRAME; break;
      case bsDialog:
        Params.Style |= WS_POPUP | WS_CAPTION;
        Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        break;
    }
    if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
    if (FBorderStyle != bsNone && FBorderIcons.Contains(biSystemMenu)) {
      Params.Style |= WS_SYSMENU;
      // The system does not combine WS_EX_CONTEXTHELP with minimise or maximise boxes; boxes go to
      // bsSingle and bsSizeable, the help button to bsDialog, so they never meet.
      bool boxes = FBorderStyle == bsSingle || FBorderStyle == bsSizeable;
      if (boxes && FBorderIcons.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
      if (boxes && FBorderIcons.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
      if (FBorderStyle == bsDialog && FBorderIcons.Contains(biHelp)) Params.ExStyle |= WS_EX_CONTEXTHELP;
    }
    if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
    // The system's placement works for overlapping windows only.
    bool overlapping = (Params.Style & WS_POPUP) == 0;
    // For a popup the system would take CW_USEDEFAULT as zero instead of choosing a place.
    if (overlapping && (FPosition == poDefault || FPosition == poDefaultPosOnly))
      Params.X = Params.Y = CW_USEDEFAULT;
    if (overlapping && (FPosition == poDefault || FPosition == poDefaultSizeOnly))
      Params.Width = Params.Height = CW_USEDEFAULT;
  }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  FBorderStyle = Value;
  RecreateFrame();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  FBorderIcons = Value;
  RecreateFrame();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  FFormStyle = Value;
  RecreateFrame();
}

// Gives the window the frame styles of the current properties.
void TCustomForm::RecreateFrame() {
  // Before there is a window the stored property is enough, since CreateParams reads it when the
  // window is made.
  if (!HandleAllocated()) return;
  TCreateParams Params;
  CreateParams(Params);
  HWND window = Handle();
  LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE) & ~static_cast<LONG_PTR>(kFrameStyles);
  LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE) & ~static_cast<LONG_PTR>(kFrameExStyles);
  SetWindowLongPtrW(window, GWL_STYLE, style | (Params.Style & kFrameStyles));
  SetWindowLongPtrW(window, GWL_EXSTYLE, exStyle | (Params.ExStyle & kFrameExStyles));
  HWND order = (Params.ExStyle & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_NOTOPMOST;
  // SWP_FRAMECHANGED makes the system work out the frame again; without it the new styles would
  // not fully show. Position, size and activation stay as they are.
  SetWindowPos(window, order, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TCustomForm::SetWindowState(TWindowState Value) {
  FWindowState = Value;
  // A hidden form only remembers the state; SetVisible applies it through ShowWithState.
  if (HandleAllocated() && IsWindowVisible(Handle())) ShowWithState();
}

void TCustomForm::ShowWithState() {
  // Indexed by TWindowState, so the order must match that enum: wsMaximized is 2 and picks
  // SW_SHOWMAXIMIZED.
  static const int commands[] = {SW_SHOWNORMAL, SW_MINIMIZE, SW_SHOWMAXIMIZED};
  ShowWindow(Handle(), commands[FWindowState]);
}

void TCustomForm::SetImeMode(TImeMode Value) {
  FImeMode = Value;
  ApplyImeMode();
}

void TCustomForm::ApplyImeMode() {
  if (!HandleAllocated()) return;
  // A null context without flags takes the input method away from the window; IACE_DEFAULT gives
  // it the default context back.
  if (FImeMode == imDisable)
    ImmAssociateContextEx(Handle(), nullptr, 0);
  else
    ImmAssociateContextEx(Handle(), nullptr, IACE_DEFAULT);
}

// From the styles, not from the window: a window too small for its frame
// has a client area of nothing, whatever the frame.
SIZE TCustomForm::FrameSize() {
  DWORD style;
  DWORD exStyle;
  if (HandleAllocated()) {
    style = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE));
    exStyle = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE));
  } else {
    TCreateParams Params;
    CreateParams(Params);
    style = Params.Style;
    exStyle = Params.ExStyle;
  }
  // Growing an empty rectangle leaves just the frame: a result from (-8, -31) to (8, 8) means 16
  // by 39 pixels.
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

int TCustomForm::ClientWidth() {
  return Width() - FrameSize().cx;
}

int TCustomForm::ClientHeight() {
  return Height() - FrameSize().cy;
}

void TCustomForm::SetClientWidth(int Value) {
  // With a frame 16 pixels wide, a client width of 400 makes the window 416 wide.
  SetWidth(Value + FrameSize().cx);
}

void TCustomForm::SetClientHeight(int Value) {
  SetHeight(Value + FrameSize().cy);
}

void TCustomForm::Show() {
  SetVisible(true);
  SetForegroundWindow(Handle());
}

void TCustomForm::Hide() {
  SetVisible(false);
}

void TCustomForm::SetVisible(bool Value) {
  if (!Value) {
    TWinControl::SetVisible(false);
    return;
  }
  // Made hidden, then shown in its window state.
  HandleNeeded();
  // Goes past TWinControl's version, as ShowWithState below does the showing.
  TControl::SetVisible(true);
  // Centred on the first showing only, so a form that was moved and hidden comes back where it
  // was. On a screen 1920 wide, a form of 800 gets Left 560.
  if (!FShownBefore && FPosition == poScreenCenter) {
    SetBounds((Screen->Width() - Width()) / 2, (Screen->Height() - Height()) / 2, Width(), Height());
  }
  FShownBefore = true;
  ShowWithState();
}

void TCustomForm::Close() {
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  // Tested before the main form and the action: any answer but caNone just ends the loop in
  // ShowModal, which does the hiding itself.
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  // The main form ends the application whatever action was chosen, caNone excepted.
  if (Application->MainForm() == this) {
    Application->Terminate();
    return;
  }
  switch (action) {
    case caHide: Hide(); break;
    case caMinimize: SetWindowState(wsMinimized); break;
    default: Release(); break;
  }
}

void TCustomForm::Release() {
  // Posted, not deleted at once, because the caller may be an event handler of this very form.
  // Dispatch does the deleting when the message arrives.
  PostMessageW(Handle(), CM_RELEASE, 0, 0);
}

HWND TCustomForm::HintWindow(bool Make) {
  // The tooltip is owned by the form's window and is destroyed with it, so a kept handle may be
  // stale and is then forgotten and made anew on request.
  if (FHintWindow != nullptr && !IsWindow(FHintWindow)) FHintWindow = nullptr;
  if (FHintWindow != nullptr || !Make) return FHintWindow;
  INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&classes);
  FHintWindow = CreateWindowExW(
      WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (FHintWindow == nullptr) RaiseLastOSError();
  SendMessageW(FHintWindow, WM_SETFONT, reinterpret_cast<WPARAM>(FFont->Handle()), FALSE);
  return FHintWindow;
}

void TCustomForm::FontChanged() {
  // The old GDI font is already deleted when this runs, so each window must get the new handle at
  // once. Controls without a window yet are passed over.
  auto font = reinterpret_cast<WPARAM>(FFont->Handle());
  forEachWindowed(this, [font](TWinControl* control) {
    if (control->HandleAllocated()) SendMessageW(control->Handle(), WM_SETFONT, font, TRUE);
  });
  if (FHintWindow != nullptr && IsWindow(FHintWindow)) SendMessageW(FHintWindow, WM_SETFONT, font, TRUE);
}

void TCustomForm::ScaleBy(int M, int D) {
  // A zero D has no meaningful ratio, and MulDiv would return -1 for it.
  if (M == D || D == 0) return;
  // The client area is scaled rather than the outer size, because the frame does not grow by M /
  // D. At 120 / 96 a control's width of 75 becomes 94 and a font height of -11 becomes -14.
  const int clientWidth = ClientWidth();
  const int clientHeight = ClientHeight();
  std::function<void(TWinControl*)> scaleChildren = [&](TWinControl* Parent) {
    for (int i = 0; i < Parent->ControlCount(); ++i) {
      TControl* control = Parent->Controls(i);
      control->SetBounds(MulDiv(control->Left(), M, D), MulDiv(control->Top(), M, D),
                         MulDiv(control->Width(), M, D), MulDiv(control->Height(), M, D));
      if (auto* windowed = dynamic_cast<TWinControl*>(control)) scaleChildren(windowed);
    }
  };
  scaleChildren(this);
  // A changed height reaches the controls through OnChange and FontChanged.
  FFont->SetHeight(MulDiv(FFont->Height(), M, D));
  SetClientWidth(MulDiv(clientWidth, M, D));
  SetClientHeight(MulDiv(clientHeight, M, D));
}

void TCustomForm::ScaleTo(int Dpi) {
  if (Dpi <= 0) return;
  // Scales from the present density, not from 96: after ScaleTo(144), ScaleTo(96) scales by 96 /
  // 144. The field is therefore updated only afterwards, and asking for the same density again
  // changes nothing.
  ScaleBy(Dpi, FPixelsPerInch);
  FPixelsPerInch = Dpi;
}

void TCustomForm::WMDpiChanged(TMessage& Message) {
  if (!Scaled) {
    TWinControl::Dispatch(Message);
    return;
  }
  ScaleTo(HIWORD(Message.WParam));
  const RECT* suggested = reinterpret_cast<const RECT*>(Message.LParam);
  // Comes after ScaleTo so that the system's rectangle has the last word over the size computed
  // there.
  if (suggested != nullptr)
    SetBounds(suggested->left, suggested->top, suggested->right - suggested->left,
              suggested->bottom - suggested->top);
  Message.Result = 0;
}

void TCustomForm::Resize() {
  if (OnResize) OnResize(this);
}

void TCustomForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CREATE:
      TWinControl::Dispatch(Message);
      // A mode set before the window existed was only stored, so it is applied now.
      ApplyImeMode();
      break;
    // Not passed on, because the default handling would destroy the window without asking OnClose.
    case WM_CLOSE: Close(); break;
    case WM_ACTIVATE: WMActivate(Message); break;
    case WM_SETCURSOR: WMSetCursor(Message); break;
    case WM_SIZE: WMSize(Message); break;
    case WM_COMMAND: WMCommand(Message); break;
    case WM_DPICHANGED: WMDpiChanged(Message); break;
    // The form is gone after this, so nothing later in this method may touch a member.
    case CM_RELEASE: delete this; break;
    default: TWinControl::Dispatch(Message); break;
  }
}

// Keeps the focus on the control that had it, as a dialog does; the first
// time, the first control in tab order gets it.
void TCustomForm::WMActivate(TMessage& Message) {
  HWND window = Handle();
  if (LOWORD(Message.WParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    // Only a window inside this form is remembered; focus that is elsewhere leaves the earlier one
    // in place.
    if (focus != nullptr && IsChild(window, focus)) FFocusedWindow = focus;
    TWinControl::Dispatch(Message);
    return;
  }
  TWinControl::Dispatch(Message);
  if (HIWORD(Message.WParam) != 0) return;  // minimised
  HWND target = FFocusedWindow;
  // The remembered control may have been destroyed or moved to another parent since then.
  if (target == nullptr || !IsWindow(target) || !IsChild(window, target)) {
    target = GetNextDlgTabItem(window, nullptr, FALSE);
    // A result that is no tab stop is dropped, so a form without any sets no focus here.
    if (target != nullptr && (GetWindowLongPtrW(target, GWL_STYLE) & WS_TABSTOP) == 0) target = nullptr;
  }
  if (target != nullptr) SetFocus(target);
}

void TCustomForm::WMSetCursor(TMessage& Message) {
  // Child windows pass WM_SETCURSOR up to their parent, so the handle is compared to leave them
  // their own pointers. HTCLIENT keeps the sizing pointers on the border.
  if (FCursor != crDefault && reinterpret_cast<HWND>(Message.WParam) == Handle() &&
      LOWORD(Message.LParam) == HTCLIENT) {
    ::SetCursor(cursorHandle(FCursor));
    Message.Result = TRUE;
    return;
  }
  TWinControl::Dispatch(Message);
}

void TCustomForm::WMSize(TMessage& Message) {
  TWinControl::Dispatch(Message);
  // A hidden window keeps the state it is to be shown in.
  if (IsWindowVisible(Handle())) switch (Message.WParam) {
      case SIZE_MAXIMIZED: FWindowState = wsMaximized; break;
      case SIZE_MINIMIZED: FWindowState = wsMinimized; break;
      case SIZE_RESTORED: FWindowState = wsNormal; break;
      default: break;
    }
  // Runs for hidden and minimised windows too, so OnResize must cope with a client area of
  // nothing.
  Resize();
}

// The dialog manager reports Enter and Escape as IDOK and IDCANCEL; the
// controls decide who answers.
void TCustomForm::WMCommand(TMessage& Message) {
  WORD id = LOWORD(Message.WParam);
  auto from = reinterpret_cast<HWND>(Message.LParam);
  // Enter and Escape look like menu commands when no control has the id IDOK or IDCANCEL. The menu
  // is asked first, and they go on below only if it does not take the id.
  if (from == nullptr && HIWORD(Message.WParam) == 0 && FMenu != nullptr && FMenu->DispatchCommand(id))
    return;
  // A real notification, such as a click on a button whose id is IDOK, goes the normal way and is
  // not turned into a key.
  bool fromControl = from != nullptr && GetDlgCtrlID(from) == id && IsChild(Handle(), from);
  if (fromControl || (id != IDOK && id != IDCANCEL)) {
    TWinControl::Dispatch(Message);
    return;
  }
  TMessage key{CM_DIALOGKEY, static_cast<WPARAM>(id == IDOK ? VK_RETURN : VK_ESCAPE), 0, 0};
  // The walk itself cannot be stopped, so once a control has answered the others are skipped by
  // the test of Result.
  forEachWindowed(this, [&key](TWinControl* control) {
    if (key.Result == 0) control->WndProc(key);
  });
}

// Climbs to the topmost parent, so a form placed inside another yields the outer one. Control must
// not be null; a top that is no form gives null.
TCustomForm* GetParentForm(TControl* Control) {
  while (Control->Parent() != nullptr) Control = Control->Parent();
  return dynamic_cast<TCustomForm*>(Control);
}
