/*
 * Answers a dialog from inside the thread that is blocked showing it. answerNextOpenDialog stores
 * the names in a function-local static and starts a timer; the dialog's own message loop then
 * delivers the ticks to answer, which looks for the dialog until one is visible, stops the timer
 * and posts the button press. FolderWithFiles makes its files on construction and deletes them on
 * destruction.
 */
#include "OpenDialogDriver.h"

// clang-format off
#include <windows.h>  // before the headers that build on it
#include <dlgs.h>
// clang-format on

#include <cwchar>

#include "SysUtils.h"

namespace {

std::wstring& namesToType() {
  static std::wstring names;
  return names;
}

HWND findOpenDialog() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM result) {
        wchar_t name[16];
        GetClassNameW(window, name, 16);
        // #32770 is the system's window class for dialog boxes. One not visible yet is passed
        // over, and a later tick tries again.
        if (wcscmp(name, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

void CALLBACK answer(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = findOpenDialog();
  if (dialog == nullptr) return;
  KillTimer(nullptr, timer);
  const std::wstring& names = namesToType();
  if (names.empty()) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return;
  }
  // The explorer-style dialog's name box is a combo box; older ones an edit.
  if (!SetDlgItemTextW(dialog, cmb13, names.c_str())) SetDlgItemTextW(dialog, edt1, names.c_str());
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

}  // namespace

void answerNextOpenDialog(const std::wstring& names) {
  namesToType() = names;
  // Without a window the id argument is ignored: the system picks one, which answer gets as its
  // timer parameter and needs for KillTimer.
  SetTimer(nullptr, 0, 100, answer);
}

FolderWithFiles::FolderWithFiles(const std::string& name, const std::vector<std::string>& files)
    : files_(files) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  path_ = WideToUtf8(temp) + name;
  CreateDirectoryW(Utf8ToWide(path_).c_str(), nullptr);
  for (const std::string& file : files_)
    CloseHandle(CreateFileW(Utf8ToWide(path_ + "\\" + file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
}

FolderWithFiles::~FolderWithFiles() {
  for (const std::string& file : files_) DeleteFileW(Utf8ToWide(path_ + "\\" + file).c_str());
  // Only an empty folder can be removed, so the files go first.
  RemoveDirectoryW(Utf8ToWide(path_).c_str());
}
