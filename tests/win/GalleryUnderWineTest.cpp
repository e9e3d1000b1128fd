// The shipped scenes in the real programs: each one shown by tolp.scr alone
// and opened by tolpedit.exe, with the scene's own grid on the canvas.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GridPicture.h"
#include "ProcessTestSupport.h"
#include "SysUtils.h"

namespace {

// Loads each .tolp scene of the gallery directory in the test process to learn its grid size, then
// runs the saver and the editor on the same file, one after the other. Each program's windows are
// polled until a canvas shows a grid of that size. A program whose window was found is then closed
// through it and must end with exit code 0.
std::vector<std::filesystem::path> galleryScenes() {
  std::vector<std::filesystem::path> scenes;
  for (const auto& entry : std::filesystem::directory_iterator(winePath(TOLP_GALLERY_DIR)))
    if (entry.path().extension() == L".tolp") scenes.push_back(entry.path());
  return scenes;
}

// Closes the program's main window and waits for its end.
void closeAndWait(TestProcess& program, HWND window, UINT message, WPARAM wParam) {
  // The exit code starts at 99, so a value that was never filled in cannot pass for success.
  PostMessageW(window, message, wParam, 0);
  DWORD exitCode = 99;
  ASSERT_TRUE(program.waitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

TEST(GalleryUnderWine, EverySceneRunsInTheSaverAndOpensInTheEditor) {
  const std::vector<std::filesystem::path> scenes = galleryScenes();
  // A lower limit, so that an empty or wrong directory fails here and does not pass with a loop
  // that never runs.
  ASSERT_GE(scenes.size(), 6u);
  for (const std::filesystem::path& path : scenes) {
    SCOPED_TRACE(path.filename().string());
    TestEngine scene;
    ASSERT_TRUE(scene.admin.loadFile(WideToUtf8(path.wstring()).c_str()));
    const int width = scene.admin.width, height = scene.admin.height;
    const std::wstring quoted = L"\"" + path.wstring() + L"\"";

    // Shown alone: nothing stored is read for it, nothing is written back.
    TestProcess saver(winePath(TOLP_SCR_PATH), L"/s /scene " + quoted);
    ASSERT_TRUE(saver.started());
    HWND desktop = nullptr, saverCanvas = nullptr;
    EXPECT_TRUE(eventually([&] {
      desktop = windowOf(saver.id(), L"TForm", L"Desktop");
      saverCanvas = desktop ? childOfClass(desktop, L"TTolpCanvas") : nullptr;
      return saverCanvas != nullptr && wholeCellZoom(saverCanvas, width, height) != 0;
    })) << "the saver shows no "
        << width << " x " << height << " grid";
    // A key press ends the saver, while the editor below gets WM_CLOSE. The check above does not
    // stop the test when it fails, so the program is closed even if its grid never appeared.
    if (desktop != nullptr) closeAndWait(saver, desktop, WM_KEYDOWN, 'A');

    TestProcess editor(winePath(TOLPEDIT_PATH), quoted);
    ASSERT_TRUE(editor.started());
    const std::wstring caption = path.filename().wstring() + L" - Tolp Editor";
    HWND window = nullptr, editorCanvas = nullptr;
    EXPECT_TRUE(eventually([&] {
      window = windowOf(editor.id(), L"TForm", caption.c_str());
      editorCanvas = window ? childOfClass(window, L"TTolpCanvas") : nullptr;
      return editorCanvas != nullptr && wholeCellZoom(editorCanvas, width, height) != 0;
    })) << "the editor shows no "
        << width << " x " << height << " grid captioned with the name";
    if (window != nullptr) closeAndWait(editor, window, WM_CLOSE, 0);
  }
}

}  // namespace
