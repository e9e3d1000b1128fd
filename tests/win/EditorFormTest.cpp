// The editor's window in the test's own process: a file dropped on it opens
// and joins the recent files, which the settings keep.
#include <gtest/gtest.h>
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <shlobj.h>
// clang-format on

#include "Dialogs.h"
#include "EditorForm.h"
#include "RegistryTestSupport.h"
#include "SysUtils.h"
#include "TolpVersion.h"
#include "WinTestSupport.h"

namespace {

const wchar_t kSettingsKey[] = L"Software\\TolpScreenSaver\\TolpEditor";

// What the shell hands a window when a file is dropped on it.
HGLOBAL dropOf(const std::wstring& path) {
  const size_t bytes = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  auto* names = reinterpret_cast<wchar_t*>(drop + 1);
  path.copy(names, path.size());
  GlobalUnlock(memory);
  return memory;
}

std::string tempFile(const char* name) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  return WideToUtf8(folder) + name;
}

TEST(EditorForm, ADroppedFileOpensAndJoinsTheRecentFiles) {
  removeRegistryKey(kSettingsKey);
  const std::string path = tempFile("editor-dropped.tolp");
  auto* form = new TEditorForm(nullptr);
  form->Show();
  EXPECT_EQ(form->Caption(), "Untitled - Tolp Editor");
  form->session().newScene({96, 64, false});
  ASSERT_TRUE(form->canvas->save(path));
  form->session().newScene({240, 260, true});

  SendMessageW(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(dropOf(Utf8ToWide(path))), 0);
  EXPECT_EQ(form->Caption(), "editor-dropped.tolp - Tolp Editor");
  EXPECT_EQ(form->canvas->getInnerWidth(), 96);
  ASSERT_FALSE(form->session().recentFiles().paths().empty());
  EXPECT_EQ(form->session().recentFiles().paths().front(), path);
  EXPECT_EQ(loadRegistryValue(kSettingsKey, L"Recent1").text(), Utf8ToWide(path) + L'\0');
  // The zoom fits the scene into the window.
  RECT area{};
  GetClientRect(form->sceneBox->Handle(), &area);
  EXPECT_EQ(form->zoom(), std::max(1, std::min<int>(area.right / 96, area.bottom / 64)));
  EXPECT_EQ(form->canvas->Width(), 96 * form->zoom());
  delete form;

  // A new window starts with the list the settings keep.
  form = new TEditorForm(nullptr);
  ASSERT_FALSE(form->session().recentFiles().paths().empty());
  EXPECT_EQ(form->session().recentFiles().paths().front(), path);
  delete form;
  DeleteFileW(Utf8ToWide(path).c_str());
  removeRegistryKey(kSettingsKey);
}

TEST(EditorForm, HelpAboutShowsTheVersionAndLicenceWithTheProgramsIcon) {
  auto* form = new TEditorForm(nullptr);
  TMenuItem* bar = form->mainMenu->Items();
  TMenuItem* help = bar->Items(bar->Count() - 1);
  EXPECT_EQ(help->Caption(), "&Help");
  ASSERT_EQ(help->Count(), 1);
  std::string text, caption;
  UINT flags = 0;
  const TMessageBoxHook previous = SetMessageBoxHook([&](HWND, const std::string& t, const std::string& c, UINT f) {
    text = t;
    caption = c;
    flags = f;
    return IDOK;
  });
  help->Items(0)->Click();
  SetMessageBoxHook(previous);
  EXPECT_EQ(caption, "About Tolp Editor");
  EXPECT_NE(text.find("version " TOLP_VERSION), std::string::npos) << text;
  EXPECT_NE(text.find("MIT License"), std::string::npos) << text;
  EXPECT_EQ(flags & MB_ICONMASK, static_cast<UINT>(MB_USERICON));
  delete form;
}

}  // namespace
