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
  return MessageBoxW(Owner, Utf8ToWide(Text).c_str(), Utf8ToWide(Caption).c_str(), Flags);
}

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook Hook) {
  return std::exchange(messageBoxHook(), std::move(Hook));
}

void ShowMessage(const std::string& Msg) {
  HWND owner = GetActiveWindow();
  ShowMessageBox(owner != nullptr ? owner : Application->Handle(), Msg, Application->Title(), MB_OK);
}
