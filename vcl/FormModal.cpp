// Modal forms and the menu bar of a form.
#include <vector>

#include "Forms.h"
#include "Menus.h"

namespace {

// The enabled top-level windows of this thread but one.
std::vector<HWND> enabledWindowsBut(HWND keep) {
  struct Search {
    HWND keep;
    std::vector<HWND> found;
  } search{keep, {}};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (window != s->keep && IsWindowVisible(window) && IsWindowEnabled(window))
          s->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

void TCustomForm::SetMenu(TMainMenu* Value) {
  if (FMenu != nullptr) FMenu->AttachTo(nullptr);
  FMenu = Value;
  if (FMenu != nullptr) FMenu->AttachTo(Handle());
}

TModalResult TCustomForm::ShowModal() {
  HWND active = GetActiveWindow();
  const std::vector<HWND> disabled = enabledWindowsBut(Handle());
  for (HWND window : disabled) EnableWindow(window, FALSE);
  FModal = true;
  FModalResult = mrNone;
  Show();
  // A quit that comes while the form is up ends it; one from before does not.
  const bool terminatedBefore = Application->Terminated();
  while (FModalResult == mrNone && (terminatedBefore || !Application->Terminated())) {
    try {
      Application->HandleMessage();
    } catch (...) {
      Application->HandleException(this);
    }
  }
  FModal = false;
  if (FModalResult == mrNone) FModalResult = mrCancel;
  // Enabled again before hiding, so that the system activates the owner.
  for (HWND window : disabled) EnableWindow(window, TRUE);
  Hide();
  if (active != nullptr && IsWindow(active)) SetActiveWindow(active);
  return FModalResult;
}
