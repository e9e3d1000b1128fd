#include "EditorProcess.h"

// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commctrl.h>
#include <dlgs.h>
// clang-format on

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>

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
  letEditorCatchUp(window);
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

namespace {

// The text of a panel of a status window of another process: the window
// writes it into memory of its own process, lent to it for the call.
std::wstring statusPanelText(const TestProcess& editor, HWND bar, int panel) {
  DWORD_PTR length = 0;
  if (SendMessageTimeoutW(bar, SB_GETTEXTLENGTHW, panel, 0, SMTO_NORMAL, kTimeoutMs, &length) == 0)
    return L"";
  const size_t bytes = (LOWORD(length) + 1) * sizeof(wchar_t);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, editor.id());
  if (process == nullptr) return L"";
  std::wstring text;
  if (void* lent = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE)) {
    std::vector<wchar_t> copy(bytes / sizeof(wchar_t), L'\0');
    DWORD_PTR ignored = 0;
    if (SendMessageTimeoutW(bar, SB_GETTEXTW, panel, reinterpret_cast<LPARAM>(lent), SMTO_NORMAL, kTimeoutMs,
                            &ignored) != 0 &&
        ReadProcessMemory(process, lent, copy.data(), bytes, nullptr))
      text = copy.data();
    VirtualFreeEx(process, lent, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return text;
}

}  // namespace

std::vector<int> statusNumbers(const EditorOnFile& editor, int panel) {
  HWND bar = childOfClass(editor.window, L"TStatusBar");
  std::vector<int> numbers;
  if (bar == nullptr) return numbers;
  const std::wstring text = statusPanelText(editor.process, bar, panel);
  for (size_t i = 0; i < text.size();) {
    if (!std::iswdigit(text[i])) {
      ++i;
      continue;
    }
    size_t end = i;
    int value = 0;
    for (; end < text.size() && std::iswdigit(text[end]); ++end) value = value * 10 + (text[end] - L'0');
    numbers.push_back(value);
    i = end;
  }
  return numbers;
}

void letEditorCatchUp(HWND window) {
  // Asked a while after a move, Wine takes the pointer's position from the
  // display server, which has then made the move and told the editor.
  pumpFor(150);
  POINT position{};
  GetCursorPos(&position);
  // The editor answers a message sent to it once it is done with the one at
  // hand, and takes what the display server told it before it waits again.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kTimeoutMs, &ignored);
  pumpFor(50);
}

bool pointAt(const EditorOnFile& editor, POINT cell) {
  auto shown = [&] {
    const std::vector<int> numbers = statusNumbers(editor, 0);
    return numbers.size() >= 2 && numbers[0] == cell.x && numbers[1] == cell.y;
  };
  for (int attempt = 0; attempt < 5; ++attempt) {
    sendInputs({mouseTo(editor.view.at(cell.x, cell.y))});
    letEditorCatchUp(editor.window);
    if (!eventually(shown, 3000)) continue;
    letEditorCatchUp(editor.window);
    if (shown()) return true;
  }
  ADD_FAILURE() << "the editor does not show the pointer at " << cell.x << "," << cell.y;
  return false;
}

bool clickCell(const EditorOnFile& editor, POINT cell) {
  if (!pointAt(editor, cell)) return false;
  sendInputs({mouseButton(MOUSEEVENTF_LEFTDOWN), mouseButton(MOUSEEVENTF_LEFTUP)});
  return true;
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
