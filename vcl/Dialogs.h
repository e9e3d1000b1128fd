// Message boxes and the open dialog.
//
// Every box of the program goes through ShowMessageBox, so a test can install
// a hook that answers in place of the user: a modal box must never stop an
// unattended run.
//
// TOpenDialog: the system's open dialog (explorer style).
//
//   dialog->Filter = "Text|*.txt|All|*.*";   // pairs of name and pattern
//   dialog->Options << ofAllowMultiSelect;
//   if (dialog->Execute()) use(dialog->Files());   // full paths, in order
//
// Execute returns false when the user cancels; a failure of the dialog
// itself (too many files for its buffer, for one) raises an Exception.
//
// TSaveDialog: the system's save dialog, with the same properties
// (ofOverwritePrompt asks before replacing a file).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes.h"
#include "Sets.h"

// Answers a box instead of showing it; returns what MessageBoxW would (IDOK...).
using TMessageBoxHook =
    std::function<int(HWND Owner, const std::string& Text, const std::string& Caption, UINT Flags)>;

// MessageBoxW with UTF-8 texts, or the hook when one is installed.
// MB_USERICON shows the program's icon (its icon resource 1).
int ShowMessageBox(HWND Owner, const std::string& Text, const std::string& Caption, UINT Flags);

// Installs a hook (an empty one shows real boxes again); returns the previous one.
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook Hook);

// A box with the text, an OK button and the application's title.
void ShowMessage(const std::string& Msg);

enum TOpenOption : uint8_t {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofAllowMultiSelect,
  ofPathMustExist,
  ofFileMustExist,
  ofEnableSizing,
};
using TOpenOptions = TSet<TOpenOption>;

class TOpenDialog : public TComponent {
public:
  using TComponent::TComponent;

  bool Execute() { return ExecuteDialog(false); }
  // Every file chosen in the last Execute, full paths in the dialog's order.
  const std::vector<std::string>& Files() const { return FFiles; }

  std::string Filter;
  // 1 for the first filter; after Execute, the one the user left chosen.
  int FilterIndex = 1;
  TOpenOptions Options{ofHideReadOnly, ofEnableSizing};
  // Empty: the system's choice.
  std::string Title;
  std::string InitialDir;
  std::string DefaultExt;
  // The file shown at first; after Execute, the first file chosen.
  std::string FileName;

protected:
  bool ExecuteDialog(bool Save);

private:
  std::vector<std::string> FFiles;
};

class TSaveDialog : public TOpenDialog {
public:
  using TOpenDialog::TOpenDialog;
  bool Execute() { return ExecuteDialog(true); }
};

// The full paths in the result buffer of the open dialog: one path, or a
// folder followed by names in it. Reads no further than Size characters.
std::vector<std::string> OpenDialogFiles(const wchar_t* Buffer, size_t Size);
