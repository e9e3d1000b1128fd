// The editor's saver commands as a person uses them: the real tolpedit.exe
// with tolp.scr beside it, "Show in Screen Saver" and "Preview in Saver"
// chosen from its menu, the registry and the started saver watched from
// outside.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "EditorProcess.h"
#include "GridPicture.h"
#include "ProcessTestSupport.h"
#include "RegistryTestSupport.h"
#include "SysUtils.h"
#include "TolpFileIO.h"

namespace {

const wchar_t kSection[] = L"Software\\TolpScreenSaver\\TolpSaver";
constexpr int kWidth = 90;
constexpr int kHeight = 70;

// A folder of its own holding copies of the editor and the saver, side by side.
class ProgramFolder {
public:
  ProgramFolder() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"tolp-saver-list-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~ProgramFolder() {
    for (const std::wstring& file : files_) DeleteFileW(file.c_str());
    RemoveDirectoryW(path_.c_str());
  }
  std::wstring copy(const char* hostPath, const wchar_t* name) {
    files_.push_back(path_ + name);
    return CopyFileW(winePath(hostPath).c_str(), files_.back().c_str(), FALSE) ? files_.back() : L"";
  }
  std::wstring file(const wchar_t* name) {
    files_.push_back(path_ + name);
    return files_.back();
  }

private:
  std::wstring path_;
  std::vector<std::wstring> files_;
};

// The full-screen saver window of another process, and that process.
struct SaverWindow {
  HWND window = nullptr;
  DWORD processId = 0;
};

SaverWindow findSaverWindow() {
  SaverWindow found;
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == GetCurrentProcessId() || classOf(window) != L"TForm" || textOf(window) != L"Desktop" ||
            !IsWindowVisible(window))
          return TRUE;
        *reinterpret_cast<SaverWindow*>(data) = {window, owner};
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::wstring imageOf(HANDLE process) {
  wchar_t name[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  return QueryFullProcessImageNameW(process, 0, name, &size) ? std::wstring(name, size) : L"";
}

std::wstring storedText(const wchar_t* name) {
  const RegistryValue value = loadRegistryValue(kSection, name);
  std::wstring text = value.text();
  if (!text.empty() && text.back() == L'\0') text.pop_back();
  return text;
}

TEST(SaverListEndToEnd, ShowInSaverListsTheFileAndPreviewShowsItAlone) {
  ProgramFolder folder;
  const std::wstring editorPath = folder.copy(TOLPEDIT_PATH, L"tolpedit.exe");
  const std::wstring saverPath = folder.copy(TOLP_SCR_PATH, L"tolp.scr");
  ASSERT_FALSE(editorPath.empty());
  ASSERT_FALSE(saverPath.empty());

  const std::wstring scenePath = folder.file(L"listed scene.tolp");
  TestEngine scene(kWidth, kHeight);
  // Grains that fall at once: a scene written back on exit would differ.
  for (int x = 0; x < kWidth; ++x) scene.cell(x, kHeight - 1) = 1;
  for (int x = 10; x < 80; ++x) scene.admin.addGrainAt(2, x, 2);
  scene.admin.speed = 0;
  ASSERT_TRUE(scene.admin.saveFile(WideToUtf8(scenePath).c_str()));
  std::vector<uint8_t> sceneBytes;
  ASSERT_TRUE(readFileBytes(WideToUtf8(scenePath).c_str(), SIZE_MAX, sceneBytes));

  // Saving back on exit is on: the preview must not write the running scene into the file.
  removeRegistryKey(L"Software\\TolpScreenSaver");
  storeRegistryText(kSection, L"LoadFile", L"0");
  storeRegistryText(kSection, L"FileName", L"C:\\other.tolp");
  storeRegistryText(kSection, L"SaveFile", L"1");
  storeRegistryText(kSection, L"MoveRandom", L"0");

  TestProcess editor(editorPath, L"\"" + scenePath + L"\"");
  ASSERT_TRUE(editor.started());
  HWND window = nullptr;
  ASSERT_TRUE(eventually([&] {
    window = windowOf(editor.id(), L"TForm", L"listed scene.tolp - Tolp Editor");
    return window != nullptr && IsWindowVisible(window);
  })) << "no editor window with the file's name";

  chooseFromMenu(window, 'F', 'H');  // S&how in Screen Saver
  const std::wstring listed = L"C:\\other.tolp;" + scenePath;
  EXPECT_TRUE(eventually([&] { return storedText(L"FileName") == listed; }))
      << "FileName holds " << WideToUtf8(storedText(L"FileName"));
  EXPECT_EQ(storedText(L"LoadFile"), L"1");

  chooseFromMenu(window, 'F', 'P');  // &Preview in Saver
  SaverWindow saver;
  ASSERT_TRUE(eventually([&] {
    saver = findSaverWindow();
    return saver.window != nullptr;
  })) << "no saver window";
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, saver.processId);
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(CompareStringOrdinal(imageOf(process).c_str(), -1, saverPath.c_str(), -1, TRUE), CSTR_EQUAL)
      << "the saver started is " << WideToUtf8(imageOf(process));

  // The scene alone: the canvas is the scene's grid, whole cells a side.
  HWND canvas = FindWindowExW(saver.window, nullptr, L"TTolpCanvas", nullptr);
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(eventually([&] { return wholeCellZoom(canvas, kWidth, kHeight) != 0; }))
      << "the canvas is no " << kWidth << " x " << kHeight << " grid";
  pumpFor(500);  // it runs a while before it ends

  PostMessageW(saver.window, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(WaitForSingleObject(process, kTimeoutMs), WAIT_OBJECT_0) << "the saver did not end on a key";
  CloseHandle(process);

  std::vector<uint8_t> after;
  ASSERT_TRUE(readFileBytes(WideToUtf8(scenePath).c_str(), SIZE_MAX, after));
  EXPECT_EQ(after, sceneBytes) << "the preview wrote the scene back";
  EXPECT_EQ(storedText(L"FileName"), listed) << "the preview changed the stored list";
  EXPECT_EQ(storedText(L"LoadFile"), L"1");
  EXPECT_EQ(storedText(L"SaveFile"), L"1");

  PostMessageW(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(editor.waitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

}  // namespace
