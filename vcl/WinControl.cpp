// TWinControl: the window, its class and procedure, child controls, palettes.
#include <algorithm>

#include "Controls.h"
#include "Forms.h"
#include "SysUtils.h"

namespace {
// Nesting of messages being handled; device contexts taken for drawing are
// given back when the outermost one is done.
int dispatchDepth = 0;
}  // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

// The loop ends only if deleting a child takes it out of FControls, the job of RemoveControl.
// Children go first, while this control and its window still exist.
TWinControl::~TWinControl() {
  while (!FControls.empty()) delete FControls.back();
  // The derived part is already gone, so messages sent while the window is destroyed no longer
  // reach its overrides.
  DestroyHandle();
}

HWND TWinControl::Handle() {
  HandleNeeded();
  return FHandle;
}

// Windows are made from the top down, because a child window needs its parent's handle at
// creation. The parent's loop skips an invisible control, which then gets its window here, on
// demand.
void TWinControl::HandleNeeded() {
  if (FHandle != nullptr) return;
  if (Parent() != nullptr) Parent()->HandleNeeded();
  // Making the parent's window makes its visible children's too.
  if (FHandle != nullptr) return;
  TCreateParams Params;
  CreateParams(Params);
  RegisterWindowClass(Params);
  // The window procedure stores the handle on WM_NCCREATE.
  HWND window = CreateWindowExW(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(),
                                Params.Style, Params.X, Params.Y, Params.Width, Params.Height,
                                Params.WndParent, nullptr, GetModuleHandleW(nullptr), this);
  if (window == nullptr) RaiseLastOSError();
  // Only TWinControl children own windows. Invisible ones wait until they are shown or their
  // handle is asked for.
  for (TControl* child : FControls) {
    auto* windowed = dynamic_cast<TWinControl*>(child);
    if (windowed != nullptr && windowed->Visible()) windowed->HandleNeeded();
  }
  // Windows may be made in another order than FTabList has, so the order is applied again after
  // each new one. The parent's FHandle is already set, even while it is still making its children.
  if (Parent() != nullptr) Parent()->ApplyTabOrder();
}

void TWinControl::DestroyHandle() {
  // The system destroys the child windows along with this one. Each gets its own WM_NCDESTROY, so
  // the child controls live on with a null FHandle and can be given new windows later.
  if (FHandle != nullptr) DestroyWindow(FHandle);  // WM_NCDESTROY clears FHandle
}

// Gathers the state that was set while there was no window; setters such as SetTabStop change a
// window only when one exists. Asking for the parent's Handle makes the parent's window if need
// be.
void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Style = WS_CLIPCHILDREN;
  if (Parent() != nullptr) {
    Params.Style |= WS_CHILD | WS_CLIPSIBLINGS;
    Params.WndParent = Parent()->Handle();
  } else {
    Params.Style |= WS_POPUP;
  }
  if (Visible()) Params.Style |= WS_VISIBLE;
  if (!Enabled()) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.Caption = Utf8ToWide(FText);
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  Params.WindowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  Params.WindowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  Params.WinClassName = L"TWinControl";
}

// A class is registered once for each name, so the WindowClass of the first control to use a name
// holds for all later ones; a different style or cursor needs a different WinClassName. The
// procedure is set to StandardWndProc whatever Params says, and FindControl relies on that.
void TWinControl::RegisterWindowClass(const TCreateParams& Params) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW existing;
  if (GetClassInfoW(instance, Params.WinClassName.c_str(), &existing)) return;
  WNDCLASSW windowClass = Params.WindowClass;
  windowClass.lpfnWndProc = StandardWndProc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = Params.WinClassName.c_str();
  if (RegisterClassW(&windowClass) == 0) RaiseLastOSError();
}

LRESULT CALLBACK TWinControl::StandardWndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  auto* control = reinterpret_cast<TWinControl*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
  if (Msg == WM_NCCREATE) {
    control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
    // Stored now, not after CreateWindowExW returns, because handlers of the messages sent during
    // creation, such as WM_SIZE, already use FHandle.
    control->FHandle = Window;
    SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(control));
  }
  // A top-level window gets WM_GETMINMAXINFO before WM_NCCREATE, when no control is attached yet.
  if (control == nullptr) return DefWindowProcW(Window, Msg, WParam, LParam);
  TMessage Message{Msg, WParam, LParam, 0};
  control->MainWndProc(Message);
  // This is the last message a window gets. The links are cut only after it was handled, since
  // DefaultHandler still needs FHandle for it.
  if (Msg == WM_NCDESTROY) {
    SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
    control->FHandle = nullptr;
  }
  return Message.Result;
}

// C++ exceptions must not unwind through the system's frames: they end here
// and go to the application's exception display.
void TWinControl::MainWndProc(TMessage& Message) {
  // Handlers cause further messages: SetWindowPos inside one sends WM_WINDOWPOSCHANGED, taking the
  // depth from 1 to 2 and back to 1, and the device contexts stay. Only the return to 0 frees
  // them. The catch below lets the decrement run after an exception of WndProc too.
  ++dispatchDepth;
  try {
    WndProc(Message);
  } catch (...) {
    Application->HandleException(this);
  }
  if (--dispatchDepth == 0) TControlCanvas::FreeDeviceContexts();
}

void TWinControl::InsertControl(TControl* AControl) {
  FControls.push_back(AControl);
  if (auto* windowed = dynamic_cast<TWinControl*>(AControl)) FTabList.push_back(windowed);
}

void TWinControl::RemoveControl(TControl* AControl) {
  FControls.erase(std::remove(FControls.begin(), FControls.end(), AControl), FControls.end());
  FTabList.erase(std::remove(FTabList.begin(), FTabList.end(), AControl), FTabList.end());
}

void TWinControl::SetParent(TWinControl* AParent) {
  if (AParent == Parent()) return;
  // The window belongs to the old parent; the new parent gets a new one.
  DestroyHandle();
  TControl::SetParent(AParent);
  // Without a window of the new parent nothing is made yet; the parent's HandleNeeded will do it.
  if (AParent != nullptr && AParent->HandleAllocated() && Visible()) HandleNeeded();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // The bounds are stored first, so that CreateParams finds them if the window is made later.
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FHandle != nullptr)
    SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::SetVisible(bool Value) {
  TControl::SetVisible(Value);
  // A control whose parent has no window yet is only marked visible. Hiding keeps the window, so
  // showing it again is cheap.
  if (Value && (Parent() == nullptr || Parent()->HandleAllocated())) HandleNeeded();
  if (FHandle != nullptr) ShowWindow(FHandle, Value ? SW_SHOW : SW_HIDE);
}

bool TWinControl::Showing() const {
  // IsWindowVisible looks at the ancestors too: a visible control in a hidden parent is not
  // showing.
  return FHandle != nullptr && IsWindowVisible(FHandle);
}

void TWinControl::Invalidate() {
  if (FHandle != nullptr) InvalidateRect(FHandle, nullptr, TRUE);
}

void TWinControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND: WMEraseBkgnd(Message); break;
    case WM_WINDOWPOSCHANGED: WMWindowPosChanged(Message); break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: WMKey(Message); break;
    case WM_CHAR: WMChar(Message); break;
    case WM_COMMAND: WMCommand(Message); break;
    case WM_SIZE:
      AlignControls();
      TControl::Dispatch(Message);
      break;
    case WM_QUERYNEWPALETTE: Message.Result = PaletteChanged(true) ? TRUE : FALSE; break;
    case WM_PALETTECHANGED: {
      // Ignore the change that realising our own palettes caused.
      auto changer = reinterpret_cast<HWND>(Message.WParam);
      if (changer != FHandle && !IsChild(FHandle, changer)) PaletteChanged(false);
      break;
    }
    default: TControl::Dispatch(Message); break;
  }
}

void TWinControl::DefaultHandler(TMessage& Message) {
  Message.Result = DefWindowProcW(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

// In the foreground the first palette realised wins and the search stops: this control's own, then
// those of the children, the last inserted first. In the background every child gets its turn.
bool TWinControl::PaletteChanged(bool Foreground) {
  bool realized = RealizeOwnPalette(Foreground);
  for (auto child = FControls.rbegin(); child != FControls.rend(); ++child) {
    if (Foreground && realized) break;
    // The call stands left of the || so that it is made even when realized is already true.
    realized = (*child)->PaletteChanged(Foreground) || realized;
  }
  return realized;
}

bool TWinControl::RealizeOwnPalette(bool Foreground) {
  HPALETTE palette = GetPalette();
  if (palette == nullptr || FHandle == nullptr) return false;
  HDC dc = GetDC(FHandle);
  HPALETTE previous = SelectPalette(dc, palette, Foreground ? FALSE : TRUE);
  if (RealizePalette(dc) != 0) Invalidate();  // the colours on screen moved
  // The old palette must be back in the device context before it is released.
  SelectPalette(dc, previous, TRUE);
  ReleaseDC(FHandle, dc);
  return true;
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
  RECT client;
  GetClientRect(FHandle, &client);
  HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
  FillRect(reinterpret_cast<HDC>(Message.WParam), &client, brush);
  DeleteObject(brush);
  // Nonzero tells the system that the background is done.
  Message.Result = 1;
}

// Keeps Left, Top, Width and Height true to the window, however it moved.
void TWinControl::WMWindowPosChanged(TMessage& Message) {
  const auto* position = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
  // The position in the structure counts only without SWP_NOMOVE, the size only without
  // SWP_NOSIZE; otherwise the stored values stay.
  int left = (position->flags & SWP_NOMOVE) ? Left() : position->x;
  int top = (position->flags & SWP_NOMOVE) ? Top() : position->y;
  int width = (position->flags & SWP_NOSIZE) ? Width() : position->cx;
  int height = (position->flags & SWP_NOSIZE) ? Height() : position->cy;
  UpdateBounds(left, top, width, height);
  // The default handling sends WM_SIZE, which aligns the children, so the new bounds have to be
  // stored before it.
  DefaultHandler(Message);
}
