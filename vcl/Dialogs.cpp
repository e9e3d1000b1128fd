/*
 * Shows message boxes through an installed hook or, without one, through the system after
 * converting the UTF-8 texts. The hook lives in a single function-local variable that is tested at
 * each box, so a change takes effect from the next one.
 */
#include "Dialogs.h"

#include <utility>

#include "Forms.h"
#include "SysUtils.h"

namespace {
TMessageBoxHook& messageBoxHook() {
  static TMessageBoxHook hook;
  return hook;
}
}  // namespace

int ShowMessageBox(HWND Owner, const std::string& Text, const std::string& Caption, UINT Flags) {
  if (messageBoxHook()) return messageBoxHook()(Owner, Text, Caption, Flags);
  const std::wstring text = Utf8ToWide(Text), caption = Utf8ToWide(Caption);
  // The icon flags are one field, not separate bits, so the masked value is compared whole:
  // MB_USERICON is 0x80, while MB_ICONWARNING, 0x30, goes to MessageBoxW.
  if ((Flags & MB_ICONMASK) != MB_USERICON) return MessageBoxW(Owner, text.c_str(), caption.c_str(), Flags);
  // The program's own icon: its first icon resource.
  MSGBOXPARAMSW box{};
  box.cbSize = sizeof box;
  box.hwndOwner = Owner;
  box.hInstance = GetModuleHandleW(nullptr);
  box.lpszText = text.c_str();
  box.lpszCaption = caption.c_str();
  box.dwStyle = Flags;
  box.lpszIcon = MAKEINTRESOURCEW(1);
  return MessageBoxIndirectW(&box);
}

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook Hook) {
  return std::exchange(messageBoxHook(), std::move(Hook));
}

void ShowMessage(const std::string& Msg) {
  // GetActiveWindow is null when this thread has no active window; the application's own window
  // then owns the box.
  HWND owner = GetActiveWindow();
  ShowMessageBox(owner != nullptr ? owner : Application->Handle(), Msg, Application->Title(), MB_OK);
}
