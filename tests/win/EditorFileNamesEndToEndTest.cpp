// Save As and Open as a person uses them: the real tolpedit.exe, its
// shortcut pressed and the name typed into the system's dialog with real
// keys; the caption and the file on disk follow the name typed.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "EditorProcess.h"
#include "GridPicture.h"
#include "RealInput.h"
#include "SysUtils.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A folder of this run in the temporary folder, with one folder inside;
// removed with every scene in them.
class NamesFolder {
public:
  NamesFolder()
      : path_(Utf8ToWide(tempScenePath("tolp-names-" + std::to_string(GetCurrentProcessId())))),
        inner_(path_ + L"\\other folder") {
    CreateDirectoryW(path_.c_str(), nullptr);
    CreateDirectoryW(inner_.c_str(), nullptr);
  }
  ~NamesFolder() {
    for (const std::wstring& folder : {inner_, path_}) {
      WIN32_FIND_DATAW found;
      HANDLE search = FindFirstFileW((folder + L"\\*.tolp").c_str(), &found);
      if (search != INVALID_HANDLE_VALUE) {
        do DeleteFileW((folder + L"\\" + found.cFileName).c_str());
        while (FindNextFileW(search, &found));
        FindClose(search);
      }
      RemoveDirectoryW(folder.c_str());
    }
  }
  NamesFolder(const NamesFolder&) = delete;
  NamesFolder& operator=(const NamesFolder&) = delete;

  const std::wstring& path() const { return path_; }
  const std::wstring& inner() const { return inner_; }

private:
  std::wstring path_;
  std::wstring inner_;
};

std::wstring captionOf(const std::wstring& fileName) {
  return fileName + L" - Tolp Editor";
}

// Presses the shortcut until the editor's file dialog shows (a key pressed
// as a window comes to the front is now and then lost under Wine), then
// types the name over whatever the name box shows, and Enter.
void answerFileDialog(const TestProcess& editor, HWND window, std::initializer_list<WORD> shortcut,
                      const std::wstring& typed) {
  HWND dialog = nullptr;
  for (int attempt = 0; attempt < 3 && dialog == nullptr; ++attempt) {
    SetForegroundWindow(window);
    eventually([&] { return GetForegroundWindow() == window; });
    pressKeys(shortcut);
    dialog = fileDialogOf(editor, 3000);
  }
  ASSERT_NE(dialog, nullptr) << "no file dialog came";
  ASSERT_TRUE(eventually([&] { return GetForegroundWindow() == dialog; }));
  pumpFor(300);  // the dialog fills its name box and its list
  pressKeys({VK_END});
  pressKeys({VK_SHIFT, VK_HOME});
  pressKeys({VK_DELETE});
  typeText(typed);
  pressKeys({VK_RETURN});
}

// The editor shows the file's name and nothing else went wrong.
void expectShown(const TestProcess& editor, HWND window, const std::wstring& fileName) {
  EXPECT_TRUE(eventually([&] { return textOf(window) == captionOf(fileName); }))
      << "the caption is " << WideToUtf8(textOf(window))
      << "; a box says: " << WideToUtf8(messageBoxTextOf(editor));
}

TEST(EditorFileNamesEndToEnd, SaveAsAndOpenTakeTheNameTyped) {
  NamesFolder folder;
  const std::wstring first = folder.path() + L"\\my hourglass.tolp";
  writeStartScene(WideToUtf8(first), kWidth, kHeight);
  TestEngine start;
  ASSERT_TRUE(start.admin.loadFile(WideToUtf8(first).c_str()));

  TestProcess editor(winePath(TOLPEDIT_PATH), L"\"" + first + L"\"");
  HWND window = editorWindow(editor, captionOf(L"my hourglass.tolp"));
  ASSERT_NE(window, nullptr);

  // Each name is typed into Save As while the scene has the one before: the
  // dialog starts with that name, then gets the new one.
  const struct {
    const char* what;
    std::wstring typed;
    std::wstring file;  // the full path it names
  } saves[] = {
      {"a shorter name", L"short", folder.path() + L"\\short.tolp"},
      {"a longer name", L"the hourglass with the longer name",
       folder.path() + L"\\the hourglass with the longer name.tolp"},
      {"a Japanese name", L"砂時計", folder.path() + L"\\砂時計.tolp"},
      {"another folder", folder.inner() + L"\\moved.tolp", folder.inner() + L"\\moved.tolp"},
      {"a shorter name in that folder", folder.inner() + L"\\m", folder.inner() + L"\\m.tolp"},
  };
  for (const auto& save : saves) {
    SCOPED_TRACE(save.what);
    ASSERT_NO_FATAL_FAILURE(answerFileDialog(editor, window, {VK_CONTROL, VK_SHIFT, 'S'}, save.typed));
    const std::wstring name = save.file.substr(save.file.rfind(L'\\') + 1);
    expectShown(editor, window, name);
    TestEngine saved;
    ASSERT_TRUE(saved.admin.loadFile(WideToUtf8(save.file).c_str()))
        << "no scene in " << WideToUtf8(save.file);
    EXPECT_EQ(saved.grid, start.grid);
  }

  const struct {
    const char* what;
    std::wstring file;
  } opens[] = {
      {"a Japanese name", folder.path() + L"\\砂時計.tolp"},
      {"a longer name", folder.path() + L"\\the hourglass with the longer name.tolp"},
      {"a shorter name", folder.path() + L"\\short.tolp"},
      {"another folder", folder.inner() + L"\\moved.tolp"},
  };
  for (const auto& open : opens) {
    SCOPED_TRACE(open.what);
    ASSERT_NO_FATAL_FAILURE(answerFileDialog(editor, window, {VK_CONTROL, 'O'}, open.file));
    expectShown(editor, window, open.file.substr(open.file.rfind(L'\\') + 1));
  }

  PostMessageW(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(editor.waitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

}  // namespace
