// TOpenDialog and TSaveDialog on GetOpenFileNameW and GetSaveFileNameW.
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commdlg.h>
// clang-format on

#include <algorithm>

#include "Dialogs.h"
#include "Forms.h"
#include "SysUtils.h"

namespace {

// Room for a few hundred long paths; a bigger choice is refused by the system.
constexpr size_t kBufferCharacters = 64 * 1024;

// "Name|*.ext|..." as the dialog wants it: parts ended by a zero each, and
// one more zero after the last.
std::wstring filterList(const std::string& filter) {
  std::wstring list = Utf8ToWide(filter);
  std::replace(list.begin(), list.end(), L'|', L'\0');
  list.push_back(L'\0');
  list.push_back(L'\0');
  return list;
}

const wchar_t* orNull(const std::wstring& text) {
  return text.empty() ? nullptr : text.c_str();
}

}  // namespace

std::vector<std::string> OpenDialogFiles(const wchar_t* Buffer, size_t Size, size_t FileOffset) {
  // The zero-ended string from `start`, cut at the end of the buffer.
  auto partAt = [&](size_t start) {
    size_t end = start;
    while (end < Size && Buffer[end] != L'\0') ++end;
    return std::wstring(Buffer + start, end - start);
  };
  std::vector<std::string> files;
  const bool several = FileOffset > 0 && FileOffset <= Size && Buffer[FileOffset - 1] == L'\0';
  if (!several) {
    // Whatever follows the path's zero is left over from the name the
    // dialog showed at first, when that was longer.
    std::wstring path = partAt(0);
    if (!path.empty()) files.push_back(WideToUtf8(path));
    return files;
  }
  std::wstring folder = partAt(0);
  if (folder.empty()) return files;
  if (folder.back() != L'\\') folder += L'\\';
  for (size_t start = FileOffset; start < Size && Buffer[start] != L'\0';) {
    const std::wstring name = partAt(start);
    files.push_back(WideToUtf8(folder + name));
    start += name.size() + 1;
  }
  return files;
}

bool TOpenDialog::ExecuteDialog(bool Save) {
  std::wstring filter = filterList(Filter);
  std::wstring title = Utf8ToWide(Title);
  std::wstring initialDir = Utf8ToWide(InitialDir);
  std::wstring defaultExt = Utf8ToWide(DefaultExt);
  std::vector<wchar_t> buffer(kBufferCharacters, L'\0');
  std::wstring first = Utf8ToWide(FileName);
  std::copy_n(first.begin(), std::min(first.size(), buffer.size() - 1), buffer.begin());

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  HWND owner = GetActiveWindow();
  dialog.hwndOwner = owner != nullptr ? owner : Application->Handle();
  dialog.lpstrFilter = Filter.empty() ? nullptr : filter.c_str();
  dialog.nFilterIndex = static_cast<DWORD>(FilterIndex);
  dialog.lpstrFile = buffer.data();
  dialog.nMaxFile = static_cast<DWORD>(buffer.size());
  dialog.lpstrInitialDir = orNull(initialDir);
  dialog.lpstrTitle = orNull(title);
  dialog.lpstrDefExt = orNull(defaultExt);
  dialog.Flags = OFN_EXPLORER;
  if (Options.Contains(ofReadOnly)) dialog.Flags |= OFN_READONLY;
  if (Options.Contains(ofOverwritePrompt)) dialog.Flags |= OFN_OVERWRITEPROMPT;
  if (Options.Contains(ofHideReadOnly)) dialog.Flags |= OFN_HIDEREADONLY;
  if (Options.Contains(ofNoChangeDir)) dialog.Flags |= OFN_NOCHANGEDIR;
  if (Options.Contains(ofAllowMultiSelect)) dialog.Flags |= OFN_ALLOWMULTISELECT;
  if (Options.Contains(ofPathMustExist)) dialog.Flags |= OFN_PATHMUSTEXIST;
  if (Options.Contains(ofFileMustExist)) dialog.Flags |= OFN_FILEMUSTEXIST;
  if (Options.Contains(ofEnableSizing)) dialog.Flags |= OFN_ENABLESIZING;

  if (!(Save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog))) {
    DWORD error = CommDlgExtendedError();
    if (error == 0) return false;  // cancelled
    if (error == FNERR_BUFFERTOOSMALL) throw Exception("Too many files chosen at once");
    throw Exception(std::string(Save ? "The save dialog" : "The open dialog") + " failed with error " +
                    std::to_string(error));
  }
  FFiles = OpenDialogFiles(buffer.data(), buffer.size(), dialog.nFileOffset);
  FileName = FFiles.empty() ? std::string() : FFiles[0];
  FilterIndex = static_cast<int>(dialog.nFilterIndex);
  return true;
}
