// TWinControl as a dialog needs it: enabled state, window text, tab order,
// the keyboard, and notifications sent back to the control they came from.
#include <algorithm>

#include "Controls.h"
#include "SysUtils.h"

namespace {

// GetKeyState sets the top bit for a key held down, which makes the result negative. It tells the
// state as of the message being handled, not of this instant.
TShiftState keyboardShiftState() {
  TShiftState shift;
  if (GetKeyState(VK_SHIFT) < 0) shift << ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift << ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift << ssAlt;
  return shift;
}

}  // namespace

void TWinControl::SetEnabled(bool Value) {
  TControl::SetEnabled(Value);
  if (FHandle != nullptr) EnableWindow(FHandle, Value ? TRUE : FALSE);
}

// While a window exists its text counts, not FText. The buffer has room for the terminating null,
// which the resize cuts off again: "abc" has length 3, takes a buffer of 4 and ends with 3.
std::string TWinControl::Text() const {
  if (FHandle == nullptr) return FText;
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(FHandle)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(FHandle, &text[0], static_cast<int>(text.size()))));
  return WideToUtf8(text);
}

void TWinControl::SetText(const std::string& Value) {
  FText = Value;
  if (FHandle != nullptr) SetWindowTextW(FHandle, Utf8ToWide(Value).c_str());
}

int TWinControl::TabOrder() const {
  if (Parent() == nullptr) return -1;
  const auto& list = Parent()->FTabList;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void TWinControl::SetTabOrder(int Value) {
  if (Parent() == nullptr) return;
  auto& list = Parent()->FTabList;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The control is already out of the list, so the limit is the size without it. In A, B, C,
  // moving A to 5 gives min(5, 2) = 2 and the order B, C, A. A negative value also means last.
  size_t position = Value < 0 ? list.size() : std::min(static_cast<size_t>(Value), list.size());
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), this);
  Parent()->ApplyTabOrder();
}

void TWinControl::SetTabStop(bool Value) {
  FTabStop = Value;
  if (FHandle == nullptr) return;
  LONG_PTR style = GetWindowLongPtrW(FHandle, GWL_STYLE);
  SetWindowLongPtrW(FHandle, GWL_STYLE,
                    Value ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP));
}

// The dialog manager tabs through sibling windows in z-order. The first child with a window goes
// to the top and each later one directly behind the one before; children without a window are
// passed over.
void TWinControl::ApplyTabOrder() {
  if (FHandle == nullptr) return;
  HWND after = HWND_TOP;
  for (TWinControl* child : FTabList) {
    if (child->FHandle == nullptr) continue;
    SetWindowPos(child->FHandle, after, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    after = child->FHandle;
  }
}

TWinControl* TWinControl::FindControl(HWND Window) {
  if (Window == nullptr) return nullptr;
  // Our windows all have our window procedure as their class's.
  if (GetClassLongPtrW(Window, GCLP_WNDPROC) != reinterpret_cast<ULONG_PTR>(StandardWndProc)) return nullptr;
  // Read only after the check above, since the user data of a foreign window may be anything. Null
  // for one of our windows that has no control attached.
  return reinterpret_cast<TWinControl*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(wchar_t& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

// The handlers get the key by reference. Setting it to 0 swallows the key; another value goes on
// to the default handling in place of the original.
void TWinControl::WMKey(TMessage& Message) {
  WORD key = static_cast<WORD>(Message.WParam);
  if (Message.Msg == WM_KEYDOWN || Message.Msg == WM_SYSKEYDOWN)
    KeyDown(key, keyboardShiftState());
  else
    KeyUp(key, keyboardShiftState());
  if (key == 0) return;
  Message.WParam = key;
  DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message) {
  wchar_t key = static_cast<wchar_t>(Message.WParam);
  KeyPress(key);
  if (key == 0) return;
  Message.WParam = key;
  DefaultHandler(Message);
}

// A control's notification carries its window and its identifier; the same
// message with another identifier (IDOK from the dialog manager, a menu) is
// the parent's own.
void TWinControl::WMCommand(TMessage& Message) {
  auto from = reinterpret_cast<HWND>(Message.LParam);
  for (TWinControl* child : FTabList) {
    // The null test is needed because a menu command carries no window, and would otherwise match
    // the first child whose own FHandle is null.
    if (from == nullptr || child->FHandle != from) continue;
    if (GetDlgCtrlID(from) != LOWORD(Message.WParam)) break;
    TMessage reflected{CN_COMMAND, Message.WParam, Message.LParam, 0};
    // WndProc is called directly, so an exception of the child's handler ends in the MainWndProc
    // of this parent.
    child->WndProc(reflected);
    Message.Result = reflected.Result;
    return;
  }
  DefaultHandler(Message);
}
