// The scene editor as a person uses it: the real tolpedit.exe in its own
// process, driven with real input (SendInput) on its canvas and keyboard, and
// the file it saves read back with the engine.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "GridPicture.h"
#include "ProcessTestSupport.h"
#include "SysUtils.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 80;

std::string tempScenePath() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  return WideToUtf8(folder) + "editor-end-to-end.tolp";
}

// An empty scene inside a wall border, still: no grains, no hole cycle.
void writeStartScene(const std::string& path) {
  TestEngine scene(kWidth, kHeight);
  for (int x = 0; x < kWidth; ++x) scene.cell(x, 0) = scene.cell(x, kHeight - 1) = 1;
  for (int y = 0; y < kHeight; ++y) scene.cell(0, y) = scene.cell(kWidth - 1, y) = 1;
  scene.admin.openHole = 0;
  scene.admin.speed = 0;
  scene.admin.penWidth = 2;
  scene.admin.eraserWidth = 4;
  ASSERT_TRUE(scene.admin.saveFile(path.c_str()));
}

void sendInputs(std::initializer_list<INPUT> inputs) {
  for (INPUT input : inputs) {
    SendInput(1, &input, sizeof input);
    pumpFor(15);
  }
}

INPUT mouseTo(POINT screen) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

INPUT mouseButton(DWORD flag) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flag;
  return input;
}

INPUT key(WORD virtualKey, bool down) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  return input;
}

void pressKeys(std::initializer_list<WORD> keys) {
  for (WORD k : keys) sendInputs({key(k, true)});
  for (auto k = std::rbegin(keys); k != std::rend(keys); ++k) sendInputs({key(*k, false)});
  pumpFor(150);
}

// The screen point at the middle of a cell of the canvas.
struct CanvasView {
  RECT screen;
  int zoom;
  POINT at(int x, int y) const {
    return {screen.left + x * zoom + zoom / 2, screen.top + y * zoom + zoom / 2};
  }
};

TEST(EditorEndToEnd, DrawPourUndoSaveAsAPersonWould) {
  const std::string path = tempScenePath();
  writeStartScene(path);
  TestEngine before;
  ASSERT_TRUE(before.admin.loadFile(path.c_str()));

  TestProcess editor(winePath(TOLPEDIT_PATH), L"\"" + Utf8ToWide(path) + L"\"");
  ASSERT_TRUE(editor.started());
  const std::wstring caption = L"editor-end-to-end.tolp - Tolp Editor";
  HWND window = nullptr;
  ASSERT_TRUE(eventually([&] {
    window = windowOf(editor.id(), L"TForm", caption.c_str());
    return window != nullptr && IsWindowVisible(window);
  })) << "no editor window with the file's name";
  HWND canvasWindow = childOfClass(window, L"TTolpCanvas");
  ASSERT_NE(canvasWindow, nullptr) << "no TTolpCanvas in the editor";
  SetForegroundWindow(window);
  ASSERT_TRUE(eventually([&] { return GetForegroundWindow() == window; }));

  CanvasView view{};
  ASSERT_TRUE(eventually([&] {
    GetWindowRect(canvasWindow, &view.screen);
    view.zoom = (view.screen.right - view.screen.left) / kWidth;
    return view.zoom >= 1 && (view.screen.bottom - view.screen.top) == kHeight * view.zoom;
  }));

  // A wall, dragged with the left button (Wall is the tool at start).
  sendInputs({mouseTo(view.at(10, 20)), mouseButton(MOUSEEVENTF_LEFTDOWN)});
  for (int x = 15; x <= 60; x += 5) sendInputs({mouseTo(view.at(x, 20))});
  sendInputs({mouseButton(MOUSEEVENTF_LEFTUP)});
  ASSERT_TRUE(eventually([&] { return textOf(window) == L"*" + caption; })) << "the wall made no change";

  // Grains poured with a click, then taken back.
  pressKeys({'G'});
  sendInputs({mouseTo(view.at(40, 50)), mouseButton(MOUSEEVENTF_LEFTDOWN), mouseButton(MOUSEEVENTF_LEFTUP)});
  pumpFor(200);
  pressKeys({VK_CONTROL, 'Z'});
  pressKeys({VK_CONTROL, 'S'});
  ASSERT_TRUE(eventually([&] { return textOf(window) == caption; })) << "Ctrl+S did not save";

  PostMessageW(window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(editor.waitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);

  TestEngine saved;
  ASSERT_TRUE(saved.admin.loadFile(path.c_str()));
  ASSERT_EQ(saved.admin.width, kWidth);
  ASSERT_EQ(saved.admin.height, kHeight);
  EXPECT_EQ(saved.admin.grainCount, 0) << "the undone pour is in the file";
  EXPECT_EQ(saved.admin.penWidth, 2);
  // The wall: a pen of 2 covers rows 20 and 21 from column 10 on; nothing
  // changed outside the stroke, and inside it only walls were drawn.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool core = y >= 20 && y <= 21 && x >= 10 && x <= 60;
      const bool stroke = y >= 20 && y <= 21 && x >= 10 && x <= 61;
      if (core)
        ASSERT_EQ(saved.cell(x, y), 1) << "no wall at " << x << "," << y;
      else if (!stroke)
        ASSERT_EQ(saved.cell(x, y), before.cell(x, y)) << "changed at " << x << "," << y;
      else
        ASSERT_TRUE(saved.cell(x, y) == 1 || saved.cell(x, y) == before.cell(x, y)) << x << "," << y;
    }
  DeleteFileW(Utf8ToWide(path).c_str());
}

}  // namespace
