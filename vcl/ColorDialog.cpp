#include "ColorDialog.h"

#include <commdlg.h>

#include <string>

#include "Forms.h"
#include "SysUtils.h"

namespace {

// The dialog's caption: set on its first message, as the dialog has no field for it.
UINT_PTR CALLBACK captionHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* choose = reinterpret_cast<const CHOOSECOLORW*>(lParam);
    const auto* title = reinterpret_cast<const std::wstring*>(choose->lCustData);
    if (!title->empty()) SetWindowTextW(dialog, title->c_str());
  }
  return 0;  // the dialog's own handling goes on
}

}  // namespace

bool TColorDialog::Execute() {
  const std::wstring title = Utf8ToWide(Title);
  CHOOSECOLORW dialog{};
  dialog.lStructSize = sizeof(dialog);
  HWND owner = GetActiveWindow();
  dialog.hwndOwner = owner != nullptr ? owner : Application->Handle();
  // The flag byte on top is no part of the colour the dialog shows.
  dialog.rgbResult = ColorToRGB(Color) & 0xFFFFFF;
  dialog.lpCustColors = CustomColors;
  dialog.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
  dialog.lpfnHook = captionHook;
  dialog.lCustData = reinterpret_cast<LPARAM>(&title);
  if (!ChooseColorW(&dialog)) {
    const DWORD error = CommDlgExtendedError();
    if (error == 0) return false;  // cancelled
    throw Exception("The colour dialog failed with error " + std::to_string(error));
  }
  Color = dialog.rgbResult;
  return true;
}
