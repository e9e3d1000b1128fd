// The editor on a screen of 192 dots per inch, as a person meets it: the
// window within the screen, the New dialog centred over it, numbers typed
// over what the fields show, and a refused size that names its field.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "EditorProcess.h"
#include "RealInput.h"
#include "RegistryTestSupport.h"
#include "SysUtils.h"

namespace {

const wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

// Wine's density for the programs started while it lives; the one before
// comes back at its end.
class ScreenDensity {
public:
  explicit ScreenDensity(DWORD dpi) : before_(loadRegistryValue(kDesktopKey, L"LogPixels")) {
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&dpi);
    storeRegistryValue(kDesktopKey, L"LogPixels", REG_DWORD, {bytes, bytes + sizeof dpi});
  }
  ~ScreenDensity() {
    if (before_.exists)
      storeRegistryValue(kDesktopKey, L"LogPixels", before_.type, before_.data);
    else
      RegDeleteKeyValueW(HKEY_CURRENT_USER, kDesktopKey, L"LogPixels");
  }
  ScreenDensity(const ScreenDensity&) = delete;
  ScreenDensity& operator=(const ScreenDensity&) = delete;

private:
  RegistryValue before_;
};

RECT workAreaOf(HWND window) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcWork;
}

bool within(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

TEST(EditorDenseScreenEndToEnd, WindowDialogAndFieldsFitAndAnswer) {
  auto dense = std::make_unique<ScreenDensity>(192);
  TestProcess editor(winePath(TOLPEDIT_PATH), L"");
  HWND window = editorWindow(editor, L"Untitled - Tolp Editor");
  dense.reset();  // a program reads it as it starts: the editor has
  ASSERT_NE(window, nullptr);
  RECT frame{};
  GetWindowRect(window, &frame);
  const RECT work = workAreaOf(window);
  ASSERT_GT(frame.right - frame.left, 900) << "the editor was not made for 192 dots per inch";
  EXPECT_TRUE(within(frame, work)) << "the window " << frame.left << "," << frame.top << " - " << frame.right
                                   << "," << frame.bottom << " is larger than the screen's work area "
                                   << work.right << " x " << work.bottom;

  HWND dialog = nullptr;
  for (int attempt = 0; attempt < 3 && dialog == nullptr; ++attempt) {
    pressKeys({VK_CONTROL, 'N'});
    eventually(
        [&] {
          dialog = windowOf(editor.id(), L"TForm", L"New Scene");
          return dialog != nullptr && IsWindowVisible(dialog);
        },
        3000);
  }
  ASSERT_NE(dialog, nullptr) << "Ctrl+N showed no New dialog";
  ASSERT_TRUE(eventually([&] { return GetForegroundWindow() == dialog; }));
  RECT box{};
  GetWindowRect(dialog, &box);
  EXPECT_NEAR((box.left + box.right) / 2, (frame.left + frame.right) / 2, 1) << "not centred over the editor";
  EXPECT_NEAR((box.top + box.bottom) / 2, (frame.top + frame.bottom) / 2, 1) << "not centred over the editor";
  EXPECT_TRUE(within(box, work));

  // The width shows 240 and the height 260: what is typed replaces them.
  pumpFor(200);
  typeText(L"200");
  pressKeys({VK_TAB});
  typeText(L"31");
  pressKeys({VK_RETURN});
  std::wstring problem;
  ASSERT_TRUE(eventually([&] {
    problem = messageBoxTextOf(editor);
    return !problem.empty();
  })) << "a height of 31 was taken";
  EXPECT_NE(problem.find(L"\"Height (cells)\""), std::wstring::npos) << WideToUtf8(problem);
  pressKeys({VK_RETURN});
  ASSERT_TRUE(eventually([&] { return messageBoxTextOf(editor).empty(); }));
  // Back in the height field, its text selected.
  ASSERT_TRUE(eventually([&] { return GetForegroundWindow() == dialog; }));
  typeText(L"100");
  pressKeys({VK_RETURN});
  ASSERT_TRUE(eventually([&] { return !IsWindowVisible(dialog); }))
      << "the New dialog stayed; a box says: " << WideToUtf8(messageBoxTextOf(editor));
  HWND canvas = childOfClass(window, L"TTolpCanvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(eventually([&] { return wholeCellZoom(canvas, 200, 100) != 0; }))
      << "the new scene is no 200 x 100 scene";

  PostMessageW(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(editor.waitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

}  // namespace
