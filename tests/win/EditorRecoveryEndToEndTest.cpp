// Work that outlives the editor: the real tolpedit.exe, ended by force after
// an edit, offers the scene at its next start; the copy it kept goes once
// the scene is saved, the offer declined, or the editor closed normally.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "EditorProcess.h"
#include "GridPicture.h"
#include "RealInput.h"
#include "SysUtils.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 80;
const wchar_t kOffer[] = L"Tolp Editor closed before you saved. Restore the scene you were editing?";

class EditorRecovery : public testing::Test {
protected:
  // The editors started by the test write their copies every 300 ms.
  EditorRecovery() { SetEnvironmentVariableW(L"TOLPEDIT_RECOVERY_INTERVAL_MS", L"300"); }
  ~EditorRecovery() override {
    SetEnvironmentVariableW(L"TOLPEDIT_RECOVERY_INTERVAL_MS", nullptr);
    DeleteFileW(Utf8ToWide(path).c_str());
  }

  // The files of the recovery folder whose names end so.
  static std::vector<std::wstring> recoveryFiles(const std::wstring& ending) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((recoveryFolderOfTest() + L"\\*" + ending).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        names.push_back(recoveryFolderOfTest() + L"\\" + found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
  }
  static bool copyHoldsTheWall() {
    const std::vector<std::wstring> copies = recoveryFiles(L".tolp");
    TestEngine copy;
    return copies.size() == 1 && copy.admin.loadFile(WideToUtf8(copies.front()).c_str()) &&
           copy.cell(60, 20) == 1;
  }

  // The editor on the start scene, a wall drawn, and the copy written: the
  // wall on rows 20 and 21 from column 10 to 60 (a pen of 2).
  void drawAndWaitForTheCopy(EditorOnFile& editor) {
    ASSERT_TRUE(editor.shown());
    const CanvasView& view = editor.view;
    sendInputs({mouseTo(view.at(10, 20)), mouseButton(MOUSEEVENTF_LEFTDOWN)});
    for (int x = 15; x <= 60; x += 5) sendInputs({mouseTo(view.at(x, 20))});
    sendInputs({mouseButton(MOUSEEVENTF_LEFTUP)});
    ASSERT_TRUE(eventually([&] { return textOf(editor.window) == L"*" + editor.caption; }))
        << "the wall made no change";
    ASSERT_TRUE(eventually(copyHoldsTheWall)) << "no recovery copy of the wall was written";
  }

  // Draws, then ends the editor by force, as a crash would.
  void drawAndKill() {
    writeStartScene(path, kWidth, kHeight);
    EditorOnFile editor(path, kWidth, kHeight);
    ASSERT_NO_FATAL_FAILURE(drawAndWaitForTheCopy(editor));
  }  // ~TestProcess: TerminateProcess

  // The editor started again, without a file, showing the offer.
  void expectTheOffer(const TestProcess& again) {
    std::wstring shown;
    ASSERT_TRUE(eventually([&] { return !(shown = messageBoxTextOf(again)).empty(); }))
        << "nothing was offered";
    EXPECT_EQ(shown, kOffer);
  }

  const std::string path = tempScenePath("editor-recovery.tolp");
};

TEST_F(EditorRecovery, ASceneKilledUnsavedIsRestoredAndSavedToItsFile) {
  ASSERT_NO_FATAL_FAILURE(drawAndKill());
  ASSERT_EQ(recoveryFiles(L".tolp").size(), 1u) << "the copy did not outlive its editor";
  TestEngine start;  // the file, never saved
  ASSERT_TRUE(start.admin.loadFile(path.c_str()));
  EXPECT_TRUE(recoveryFiles(L".lock").empty()) << "the killed editor's lock stayed";

  TestProcess again(winePath(TOLPEDIT_PATH), L"");
  ASSERT_NO_FATAL_FAILURE(expectTheOffer(again));
  ASSERT_TRUE(clickMessageBoxButton(again, L"Yes")) << "the offer stayed";
  const std::wstring caption = L"editor-recovery.tolp - Tolp Editor";
  const HWND window = editorWindow(again, L"*" + caption);
  ASSERT_NE(window, nullptr) << "the restored scene is not unsaved changes to its file";
  ASSERT_NO_FATAL_FAILURE(saveAndClose(again, window, caption));
  EXPECT_TRUE(recoveryFiles(L"").empty()) << "a copy outlived the save";

  TestEngine saved;
  ASSERT_TRUE(saved.admin.loadFile(path.c_str()));
  ASSERT_EQ(saved.admin.width, kWidth);
  ASSERT_EQ(saved.admin.height, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool core = y >= 20 && y <= 21 && x >= 10 && x <= 60;
      const bool stroke = y >= 20 && y <= 21 && x >= 10 && x <= 61;
      if (core) {
        ASSERT_EQ(saved.cell(x, y), 1) << "no wall at " << x << "," << y;
      } else if (!stroke) {
        ASSERT_EQ(saved.cell(x, y), start.cell(x, y)) << "changed at " << x << "," << y;
      }
    }
}

TEST_F(EditorRecovery, DecliningTheOfferRemovesTheCopy) {
  ASSERT_NO_FATAL_FAILURE(drawAndKill());
  TestProcess again(winePath(TOLPEDIT_PATH), L"");
  ASSERT_NO_FATAL_FAILURE(expectTheOffer(again));
  ASSERT_TRUE(clickMessageBoxButton(again, L"No")) << "the offer stayed";
  const HWND window = editorWindow(again, L"Untitled - Tolp Editor");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(eventually([] { return recoveryFiles(L".tolp").empty(); })) << "the declined copy stayed";
  PostMessageW(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(again.waitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);

  TestProcess third(winePath(TOLPEDIT_PATH), L"");
  ASSERT_NE(editorWindow(third, L"Untitled - Tolp Editor"), nullptr);
  pumpFor(500);
  EXPECT_EQ(messageBoxTextOf(third), L"") << "a declined copy was offered again";
}

TEST_F(EditorRecovery, ANormalCloseWithoutSavingLeavesNoCopy) {
  writeStartScene(path, kWidth, kHeight);
  EditorOnFile editor(path, kWidth, kHeight);
  ASSERT_NO_FATAL_FAILURE(drawAndWaitForTheCopy(editor));
  PostMessageW(editor.window, WM_CLOSE, 0, 0);
  ASSERT_TRUE(eventually([&] { return !messageBoxTextOf(editor.process).empty(); }))
      << "closing did not ask to save";
  ASSERT_TRUE(clickMessageBoxButton(editor.process, L"No")) << "the question stayed";
  DWORD exitCode = 1;
  ASSERT_TRUE(editor.process.waitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
  EXPECT_TRUE(recoveryFiles(L"").empty()) << "a copy or a lock outlived the close";
}

}  // namespace
