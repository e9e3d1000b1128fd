#include "EditorProcess.h"

// clang-format off
#include <windows.h>  // before the headers that build on it
#include <dlgs.h>
// clang-format on

#include <gtest/gtest.h>

#include <algorithm>

#include "GridPicture.h"
#include "RealInput.h"
#include "SysUtils.h"

namespace {

// The visible dialogs of the process: the system's file dialogs and message
// boxes are both of the dialog class.
std::vector<HWND> dialogsOf(const TestProcess& editor) {
  std::vector<HWND> dialogs;
  for (HWND window : visibleWindowsOf(editor.id()))
    if (classOf(window) == L"#32770") dialogs.push_back(window);
  return dialogs;
}

bool isFileDialog(HWND dialog) {
  return GetDlgItem(dialog, cmb13) != nullptr || GetDlgItem(dialog, edt1) != nullptr;
}

// A folder with the files and folders in it.
void removeTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        removeTree(folder + L"\\" + name);
      else
        DeleteFileW((folder + L"\\" + name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(folder.c_str());
}

// Gives each test a local application data folder of its own.
class LocalDataPerTest : public testing::EmptyTestEventListener {
public:
  static std::wstring& current() {
    static std::wstring folder;
    return folder;
  }

private:
  void OnTestStart(const testing::TestInfo& test) override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    current() = std::wstring(temp) + L"tolpedit-local-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                Utf8ToWide(test.name());
    removeTree(current());
    CreateDirectoryW(current().c_str(), nullptr);
    SetEnvironmentVariableW(L"LOCALAPPDATA", current().c_str());
  }
  void OnTestEnd(const testing::TestInfo&) override {
    removeTree(current());
    SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr);
  }
};

[[maybe_unused]] const bool kLocalDataPerTest = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new LocalDataPerTest);
  return true;
}();

}  // namespace

std::string tempScenePath(const std::string& name) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  return WideToUtf8(folder) + name;
}

void writeStartScene(const std::string& path, int width, int height) {
  TestEngine scene(width, height);
  for (int x = 0; x < width; ++x) scene.cell(x, 0) = scene.cell(x, height - 1) = 1;
  for (int y = 0; y < height; ++y) scene.cell(0, y) = scene.cell(width - 1, y) = 1;
  scene.admin.openHole = 0;
  scene.admin.speed = 0;
  scene.admin.penWidth = 2;
  scene.admin.eraserWidth = 4;
  ASSERT_TRUE(scene.admin.saveFile(path.c_str()));
}

HWND editorWindow(const TestProcess& editor, const std::wstring& caption) {
  HWND window = nullptr;
  if (!editor.started() || !eventually([&] {
        window = windowOf(editor.id(), L"TForm", caption.c_str());
        return window != nullptr && IsWindowVisible(window);
      })) {
    ADD_FAILURE() << "no editor window with the caption " << WideToUtf8(caption);
    return nullptr;
  }
  SetForegroundWindow(window);
  if (eventually([&] { return GetForegroundWindow() == window; })) return window;
  ADD_FAILURE() << "the editor did not come to the foreground";
  return nullptr;
}

void saveAndClose(TestProcess& editor, HWND window, const std::wstring& caption) {
  pressKeys({VK_CONTROL, 'S'});
  ASSERT_TRUE(eventually([&] { return textOf(window) == caption; })) << "Ctrl+S did not save";
  PostMessageW(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(editor.waitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

bool findCanvasView(HWND window, int width, int height, CanvasView& view) {
  HWND canvas = childOfClass(window, L"TTolpCanvas");
  if (canvas == nullptr) {
    ADD_FAILURE() << "no TTolpCanvas in the editor";
    return false;
  }
  if (eventually([&] {
        GetWindowRect(canvas, &view.screen);
        view.zoom = wholeCellZoom(canvas, width, height);
        return view.zoom != 0;
      }))
    return true;
  ADD_FAILURE() << "the canvas shows no " << width << " x " << height << " scene";
  return false;
}

EditorOnFile::EditorOnFile(const std::string& path, int width, int height)
    : process(winePath(TOLPEDIT_PATH), L"\"" + Utf8ToWide(path) + L"\""),
      caption(Utf8ToWide(path.substr(path.find_last_of("\\/") + 1)) + L" - Tolp Editor"),
      window(editorWindow(process, caption)) {
  if (window != nullptr) findCanvasView(window, width, height, view);
}

void chooseFromMenu(HWND window, WORD menuKey, WORD accessKey) {
  SetForegroundWindow(window);
  ASSERT_TRUE(eventually([&] { return GetForegroundWindow() == window; }));
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  // An open menu is a window of the system's menu class on the window's thread.
  auto menuOpen = [thread] {
    for (HWND menu = FindWindowExW(nullptr, nullptr, L"#32768", nullptr); menu != nullptr;
         menu = FindWindowExW(nullptr, menu, L"#32768", nullptr))
      if (IsWindowVisible(menu) && GetWindowThreadProcessId(menu, nullptr) == thread) return true;
    return false;
  };
  for (int attempt = 0; attempt < 5 && !menuOpen(); ++attempt) {
    sendInputs({key(VK_MENU, true), key(menuKey, true), key(menuKey, false), key(VK_MENU, false)});
    pumpFor(50);
    eventually(menuOpen, 1000);
  }
  ASSERT_TRUE(menuOpen()) << "the menu did not open";
  sendInputs({key(accessKey, true), key(accessKey, false)});
  // The command runs as the menu closes; input sent before would reach the menu.
  ASSERT_TRUE(eventually([&] { return !menuOpen(); })) << "the menu did not close";
  pumpFor(100);
}

HWND fileDialogOf(const TestProcess& editor, DWORD timeout) {
  HWND found = nullptr;
  eventually(
      [&] {
        for (HWND dialog : dialogsOf(editor))
          if (isFileDialog(dialog)) found = dialog;
        return found != nullptr;
      },
      timeout);
  return found;
}

std::wstring messageBoxTextOf(const TestProcess& editor) {
  for (HWND dialog : dialogsOf(editor)) {
    if (isFileDialog(dialog)) continue;
    // The message is the box's longest static text (the icon is a static too).
    std::wstring text;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
      if (classOf(child) == L"Static" && textOf(child).size() > text.size()) text = textOf(child);
    return text.empty() ? L"(a box without text)" : text;
  }
  return L"";
}

bool clickMessageBoxButton(const TestProcess& editor, const std::wstring& label) {
  for (HWND dialog : dialogsOf(editor)) {
    if (isFileDialog(dialog)) continue;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      std::wstring text = textOf(child);
      text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
      if (classOf(child) != L"Button" || text != label) continue;
      RECT button{};
      GetWindowRect(child, &button);
      auto shown = [dialog] { return IsWindow(dialog) && IsWindowVisible(dialog); };
      // Under Wine a click that comes as the box comes to the front is now
      // and then lost; a person would click again while the box stays.
      for (int attempt = 0; attempt < 3 && shown(); ++attempt) {
        SetForegroundWindow(dialog);
        eventually([&] { return GetForegroundWindow() == dialog; });
        pumpFor(200);
        if (!shown()) break;
        clickAt({(button.left + button.right) / 2, (button.top + button.bottom) / 2});
        eventually([&] { return !shown(); }, 2000);
      }
      return !shown();
    }
  }
  return false;
}

std::wstring recoveryFolderOfTest() {
  return LocalDataPerTest::current() + L"\\Tolp\\Recovery";
}
