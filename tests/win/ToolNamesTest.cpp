// tolp.exe with file names beyond the ANSI code page, started through the
// UTF-16 command line as Windows starts every program.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WholeFiles.h"

namespace {

// Wine shows the host's root directory as drive Z:.
std::wstring windowsPath(const char* hostPath) {
  std::wstring path = L"Z:";
  for (const char* c = hostPath; *c != '\0'; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

// Runs tolp.exe with the arguments; its exit code, or -1 when it did not end.
int runTool(const std::wstring& arguments) {
  std::wstring commandLine = L"\"" + windowsPath(TOLP_EXE_PATH) + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return -1;
  DWORD exitCode = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(exitCode);
}

class ToolNames : public ::testing::Test {
protected:
  void SetUp() override {
    wchar_t temporary[MAX_PATH];
    GetTempPathW(MAX_PATH, temporary);
    dir = std::wstring(temporary) + L"tolp-names-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
  }
  void TearDown() override {
    for (const std::wstring& name : listing()) DeleteFileW(at(name).c_str());
    RemoveDirectoryW(dir.c_str());
  }

  std::wstring at(const std::wstring& name) const { return dir + L"\\" + name; }
  std::wstring quoted(const std::wstring& name) const { return L"\"" + at(name) + L"\""; }

  std::vector<std::wstring> listing() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(at(L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
  }

  std::wstring dir;
};

TEST_F(ToolNames, AccentedAndJapaneseNamesReachTheirOwnFiles) {
  const std::wstring accented = L"\u00E9.tolp";              // é.tolp
  const std::wstring japanese = L"\u7802\u6642\u8A08.tolp";  // 砂時計.tolp
  const std::wstring lookalike = L"\u00C3\u00A9.tolp";       // Ã©.tolp: é's UTF-8 bytes read as Latin-1
  ASSERT_EQ(runTool(L"simulate --size 16x32 --steps 5 -o " + quoted(accented)), 0);
  const std::string scene = readText(at(accented));
  ASSERT_FALSE(scene.empty());

  EXPECT_EQ(runTool(L"convert " + quoted(accented) + L" " + quoted(japanese)), 0);
  EXPECT_EQ(readText(at(japanese)), scene);
  EXPECT_EQ(runTool(L"info " + quoted(japanese)), 0);
  EXPECT_EQ(runTool(L"run " + quoted(japanese) + L" --steps 3 -o " + quoted(lookalike)), 0);

  // Each name made its own file; the look-alike replaced nothing.
  EXPECT_EQ(readText(at(accented)), scene);
  EXPECT_EQ(listing(), (std::vector<std::wstring>{lookalike, accented, japanese}));
  EXPECT_EQ(runTool(L"info " + quoted(L"\u00E8.tolp")), 1) << "a missing name is not some other file";
}

}  // namespace
