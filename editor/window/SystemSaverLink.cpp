/*
 * Carries the editor's requests to the saver's settings store and to its program. Registry
 * exceptions stop here and become an empty result or false. Paths are UTF-8 on the outside and
 * wide text in the Windows calls.
 */
#include "SystemSaverLink.h"

#include <windows.h>

#include "SettingsStore.h"
#include "SysUtils.h"

std::optional<std::string> SystemSaverLink::readFileList() {
  try {
    TSettingsStore settings;
    return settings.Read(SaverSettings::FileName);
  } catch (const ERegistryException&) {
    return std::nullopt;
  }
}

bool SystemSaverLink::writeFileList(const std::string& list) {
  try {
    TSettingsStore settings;
    settings.Write(SaverSettings::FileName, list);
    settings.Write(SaverSettings::LoadFile, true);
    return true;
  } catch (const ERegistryException&) {
    return false;
  }
}

std::string SystemSaverLink::fullPath(const std::string& path) {
  const std::wstring wide = Utf8ToWide(path);
  // With no buffer the size includes the ending null; the second call's length does not. C:\a.tolp
  // gives 10, then 9.
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  // The current folder may change between the two calls and make the path longer; the path is then
  // returned as given.
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return WideToUtf8(full);
}

bool SystemSaverLink::samePath(const std::string& a, const std::string& b) {
  const std::wstring first = Utf8ToWide(fullPath(a));
  const std::wstring second = Utf8ToWide(fullPath(b));
  // Ordinal and without regard to case, so the result does not depend on the user's language.
  return CompareStringOrdinal(first.c_str(), static_cast<int>(first.size()), second.c_str(),
                              static_cast<int>(second.size()), TRUE) == CSTR_EQUAL;
}

std::string saverProgram() {
  const std::string program = ParamStr(0);
  // Without a separator, find_last_of gives npos, and npos + 1 is 0, leaving just the file name.
  const std::string beside = program.substr(0, program.find_last_of("\\/") + 1) + "tolp.scr";
  if (GetFileAttributesW(Utf8ToWide(beside).c_str()) != INVALID_FILE_ATTRIBUTES) return beside;
  wchar_t system[MAX_PATH];
  const UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return beside;
  return WideToUtf8(std::wstring(system, length)) + "\\tolp.scr";
}

bool SystemSaverLink::startPreview(const std::string& path) {
  const std::wstring saver = Utf8ToWide(saverProgram());
  // Paths hold no quotes, so quoting keeps each one argument.
  std::wstring commandLine = L"\"" + saver + L"\" /s /scene \"" + Utf8ToWide(path) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, hence the writable buffer.
  if (!CreateProcessW(saver.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return false;
  // Closing the handles does not end the saver; true means that it started, not that it finished.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}
