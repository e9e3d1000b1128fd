// The editor's tools as a person uses them, in the real tolpedit.exe with
// real input: the palette and Fill, a selection copied and pasted in the same
// window and in a second one, a gallery scene pasted as a stamp, Ctrl+wheel.
// The files the editors save are read back with the engine.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "EditorProcess.h"
#include "GridPicture.h"
#include "ProcessTestSupport.h"
#include "RealInput.h"
#include "SysUtils.h"
#include "TolpRect.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 80;

// The middle of an item of one of the palette's lists, on the screen: a row
// of the wall and grain types (1 to 15), or a swatch of the background
// colours (0 to 15, eight to a row).
POINT paletteMaterial(HWND window, int type) {
  HWND list = childOfClass(window, L"TMaterialList");
  RECT client{};
  GetClientRect(list, &client);
  POINT at{client.right / 2, (2 * (type - 1) + 1) * client.bottom / 30};
  ClientToScreen(list, &at);
  return at;
}
POINT paletteBackground(HWND window, int colour) {
  HWND grid = childOfClass(window, L"TBackgroundGrid");
  RECT client{};
  GetClientRect(grid, &client);
  POINT at{(2 * (colour % 8) + 1) * client.right / 16, (2 * (colour / 8) + 1) * client.bottom / 4};
  ClientToScreen(grid, &at);
  return at;
}

// A drag of the left button from one cell to another, through a few between;
// the button goes down once the editor shows the pointer on the first.
void dragCells(const EditorOnFile& editor, POINT from, POINT to) {
  ASSERT_TRUE(pointAt(editor, from));
  const CanvasView& view = editor.view;
  sendInputs({mouseButton(MOUSEEVENTF_LEFTDOWN)});
  for (int i = 1; i <= 4; ++i)
    sendInputs({mouseTo(view.at(from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4))});
  sendInputs({mouseButton(MOUSEEVENTF_LEFTUP)});
}

// The editor's caption with the unsaved mark, once it shows.
void expectChanged(HWND window, const std::wstring& caption, const char* what) {
  EXPECT_TRUE(eventually([&] { return textOf(window) == L"*" + caption; })) << what << " made no change";
}

// File > Save, then the editor closed: for a window that has just come back
// to the front, where a shortcut is now and then lost under Wine.
void saveFromTheMenuAndClose(EditorOnFile& editor) {
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(editor.window, 'F', 'S'));  // File > &Save
  ASSERT_TRUE(eventually([&] { return textOf(editor.window) == editor.caption; }))
      << "File > Save did not save";
  PostMessageW(editor.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  ASSERT_TRUE(editor.process.waitForExit(exitCode));
  EXPECT_EQ(exitCode, 0u);
}

int cellAt(const TestEngine& scene, int x, int y) {
  return scene.grid()[static_cast<size_t>(y) * scene.admin.width + x];
}

// The palette chooses grains of type 9, F the Fill tool: a click fills the
// walled box with them, every cell; a background colour chosen next fills the
// empty cells around the box, and the walls stay as they were.
TEST(EditorToolsEndToEnd, FillAnEnclosedBox) {
  const std::string path = tempScenePath("editor-fill.tolp");
  writeStartScene(path, kWidth, kHeight);
  TestEngine start;
  ASSERT_TRUE(start.admin.loadFile(path.c_str()));
  const TolpRect box{20, 15, 31, 26};  // its walls; the inside is 29 x 24
  for (int x = box.x; x < box.x + box.width; ++x)
    start.cell(x, box.y) = start.cell(x, box.y + box.height - 1) = 1;
  for (int y = box.y; y < box.y + box.height; ++y)
    start.cell(box.x, y) = start.cell(box.x + box.width - 1, y) = 1;
  ASSERT_TRUE(start.admin.saveFile(path.c_str()));

  EditorOnFile editor(path, kWidth, kHeight);
  ASSERT_TRUE(editor.shown());
  // Each step waits for what a person would see of the one before: the
  // grains counted in the status bar, the colour of the cell under the
  // pointer. The palette shows its choice only in its own drawing, so a
  // click on it comes once the editor has read every echo of the window
  // coming to the front and of the moves before (letEditorCatchUp).
  letEditorCatchUp(editor.window);
  clickAt(paletteMaterial(editor.window, 9));
  letEditorCatchUp(editor.window);
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(editor.window, 'T', 'F'));  // Tools > &Fill
  ASSERT_TRUE(clickCell(editor, {30, 25}));
  ASSERT_TRUE(eventually([&] { return statusNumbers(editor, 1) == std::vector<int>{29 * 24}; }))
      << "the fill did not fill the box with grains";
  expectChanged(editor.window, editor.caption, "the fill");
  letEditorCatchUp(editor.window);
  clickAt(paletteBackground(editor.window, 5));
  letEditorCatchUp(editor.window);
  ASSERT_TRUE(clickCell(editor, {70, 60}));
  ASSERT_TRUE(eventually([&] {
    return statusNumbers(editor, 0) == std::vector<int>{70, 60, 0, 5};
  })) << "the fill did not give the cells around the box background 5";
  ASSERT_NO_FATAL_FAILURE(saveAndClose(editor.process, editor.window, editor.caption));

  TestEngine saved;
  ASSERT_TRUE(saved.admin.loadFile(path.c_str()));
  EXPECT_EQ(saved.admin.grainCount, 29 * 24);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool inside = x > box.x && x < box.x + box.width - 1 && y > box.y && y < box.y + box.height - 1;
      const int was = cellAt(start, x, y);
      const int expected = inside ? 0x09 : was == 1 ? 1 : 0x50;
      ASSERT_EQ(cellAt(saved, x, y), expected) << x << "," << y;
    }
}

// A scene with a shape of walls, grains and background colours.
void writeShapeScene(const std::string& path, TestEngine& scene) {
  writeStartScene(path, kWidth, kHeight);
  ASSERT_TRUE(scene.admin.loadFile(path.c_str()));
  for (int y = 10; y <= 20; ++y)
    for (int x = 10; x <= 25; ++x) {
      if (x == 10 || y == 20 || (x + y) % 7 == 0) scene.cell(x, y) = 0x31;
      if (y < 14 && x > 14 && x < 20) scene.admin.addGrainAt(12, x, y);
      if (y == 15) scene.cell(x, y) = static_cast<uint8_t>(scene.cell(x, y) | 0x60);
    }
  ASSERT_TRUE(scene.admin.saveFile(path.c_str()));
}

// The shape's cells, walls and grains, and the same at another place.
void expectShapeAt(const TestEngine& shape, const TestEngine& scene, POINT at) {
  int grains = 0;
  for (int i = 0; i < scene.admin.grainCount; ++i) {
    const int position = static_cast<int>(scene.admin.grains[i] & 0xFFFFFF);
    const int x = position % scene.admin.width, y = position / scene.admin.width;
    grains += x >= at.x && x <= at.x + 15 && y >= at.y && y <= at.y + 10;
  }
  EXPECT_EQ(grains, 20);
  for (int y = 0; y <= 10; ++y)
    for (int x = 0; x <= 15; ++x)
      ASSERT_EQ(cellAt(scene, at.x + x, at.y + y), cellAt(shape, 10 + x, 10 + y)) << x << "," << y;
}

// S and a drag select the shape, Ctrl+C copies it; Ctrl+V brings a copy
// that follows the pointer and a click puts it down, in the same editor and
// in a second one.
TEST(EditorToolsEndToEnd, CopyAndPasteElsewhereAndIntoASecondWindow) {
  const std::string path = tempScenePath("editor-copy.tolp"), otherPath = tempScenePath("editor-paste.tolp");
  TestEngine shape;
  ASSERT_NO_FATAL_FAILURE(writeShapeScene(path, shape));
  writeStartScene(otherPath, kWidth, kHeight);

  EditorOnFile first(path, kWidth, kHeight);
  ASSERT_TRUE(first.shown());
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(first.window, 'T', 'S'));  // Tools > &Select
  ASSERT_NO_FATAL_FAILURE(dragCells(first, {10, 10}, {25, 20}));
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(first.window, 'E', 'C'));  // Edit > &Copy
  sendInputs({mouseTo(first.view.at(60, 45))});
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(first.window, 'E', 'P'));  // Edit > &Paste
  sendInputs({mouseTo(first.view.at(55, 40))});
  ASSERT_TRUE(clickCell(first, {50, 42}));
  expectChanged(first.window, first.caption, "the paste");

  EditorOnFile second(otherPath, kWidth, kHeight);
  ASSERT_TRUE(second.shown());
  sendInputs({mouseTo(second.view.at(30, 50))});
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(second.window, 'E', 'P'));
  sendInputs({mouseTo(second.view.at(31, 51))});
  ASSERT_TRUE(clickCell(second, {30, 50}));
  expectChanged(second.window, second.caption, "the paste into the second window");
  ASSERT_NO_FATAL_FAILURE(saveAndClose(second.process, second.window, second.caption));
  ASSERT_NO_FATAL_FAILURE(saveFromTheMenuAndClose(first));

  TestEngine pasted, other;
  ASSERT_TRUE(pasted.admin.loadFile(path.c_str()));
  ASSERT_TRUE(other.admin.loadFile(otherPath.c_str()));
  {
    SCOPED_TRACE("the shape copied");
    expectShapeAt(shape, pasted, {10, 10});
  }
  {
    SCOPED_TRACE("pasted in the same window");
    expectShapeAt(shape, pasted, {50, 42});
  }
  {
    SCOPED_TRACE("pasted in the second window");
    expectShapeAt(shape, other, {30, 50});
  }
  EXPECT_EQ(pasted.admin.grainCount, 40);
  EXPECT_EQ(other.admin.grainCount, 20);
}

// Edit > Paste From File with a scene of the gallery, larger than this one:
// a message says what is left out; the click puts down what fits.
TEST(EditorToolsEndToEnd, AGallerySceneIsPastedAsAStamp) {
  const std::string path = tempScenePath("editor-stamp.tolp");
  writeStartScene(path, kWidth, kHeight);
  const std::wstring stamp = winePath(TOLP_GALLERY_DIR) + L"\\marble-run.tolp";
  TestEngine gallery;
  ASSERT_TRUE(gallery.admin.loadFile(WideToUtf8(stamp).c_str()));
  ASSERT_GT(gallery.admin.width, kWidth);

  EditorOnFile editor(path, kWidth, kHeight);
  ASSERT_TRUE(editor.shown());
  sendInputs({mouseTo(editor.view.at(0, 0))});
  ASSERT_NO_FATAL_FAILURE(chooseFromMenu(editor.window, 'E', 'F'));  // Edit > Paste &From File...
  HWND dialog = fileDialogOf(editor.process);
  ASSERT_NE(dialog, nullptr) << "no open dialog came";
  ASSERT_TRUE(eventually([&] { return GetForegroundWindow() == dialog; }));
  pumpFor(300);  // the dialog fills its name box and its list
  typeText(stamp);
  pressKeys({VK_RETURN});
  std::wstring told;
  ASSERT_TRUE(eventually([&] { return !(told = messageBoxTextOf(editor.process)).empty(); }))
      << "no message says the stamp is larger";
  EXPECT_NE(told.find(L"larger than this scene"), std::wstring::npos) << WideToUtf8(told);
  pressKeys({VK_RETURN});
  ASSERT_TRUE(eventually([&] { return messageBoxTextOf(editor.process).empty(); }));
  SetForegroundWindow(editor.window);
  ASSERT_TRUE(eventually([&] { return GetForegroundWindow() == editor.window; }));
  sendInputs({mouseTo(editor.view.at(1, 1))});
  ASSERT_TRUE(clickCell(editor, {0, 0}));
  expectChanged(editor.window, editor.caption, "the stamp");
  ASSERT_NO_FATAL_FAILURE(saveAndClose(editor.process, editor.window, editor.caption));

  TestEngine saved;
  ASSERT_TRUE(saved.admin.loadFile(path.c_str()));
  int grainsInside = 0;
  for (int i = 0; i < gallery.admin.grainCount; ++i) {
    const int position = static_cast<int>(gallery.admin.grains[i] & 0xFFFFFF);
    grainsInside += position % gallery.admin.width < kWidth && position / gallery.admin.width < kHeight;
  }
  EXPECT_EQ(saved.admin.grainCount, grainsInside);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) ASSERT_EQ(cellAt(saved, x, y), cellAt(gallery, x, y)) << x << "," << y;
}

// Ctrl and a turn of the wheel zoom in one step; the cell under the pointer
// stays under it.
TEST(EditorToolsEndToEnd, CtrlWheelZoomsAtThePointer) {
  constexpr int kSceneWidth = 200, kSceneHeight = 160;
  const std::string path = tempScenePath("editor-wheel.tolp");
  writeStartScene(path, kSceneWidth, kSceneHeight);
  EditorOnFile editor(path, kSceneWidth, kSceneHeight);
  ASSERT_TRUE(editor.shown());
  const POINT pointer = editor.view.at(100, 80);
  INPUT wheel = mouseButton(MOUSEEVENTF_WHEEL);
  wheel.mi.mouseData = WHEEL_DELTA;
  HWND canvas = childOfClass(editor.window, L"TTolpCanvas");
  RECT screen{};
  auto zoomedIn = [&] {
    GetWindowRect(canvas, &screen);
    return screen.right - screen.left == kSceneWidth * (editor.view.zoom + 1);
  };
  // Keys pressed as a window comes to the front are now and then lost
  // under Wine; without Ctrl the wheel scrolls a scene that fits: nothing.
  // Ctrl goes down once the editor shows the pointer in place (pointAt), so
  // that no echo of the move lets go of it.
  ASSERT_TRUE(pointAt(editor, {100, 80}));
  for (int attempt = 0; attempt < 3 && !zoomedIn(); ++attempt) {
    sendInputs({key(VK_CONTROL, true), wheel, key(VK_CONTROL, false)});
    eventually(zoomedIn, 2000);
  }
  ASSERT_TRUE(zoomedIn()) << "Ctrl+wheel did not zoom in one step from " << editor.view.zoom;
  // The canvas grows first and is scrolled into place right after.
  pumpFor(300);
  GetWindowRect(canvas, &screen);
  const int zoom = editor.view.zoom + 1;
  EXPECT_EQ((pointer.x - screen.left) / zoom, 100);
  EXPECT_EQ((pointer.y - screen.top) / zoom, 80);
  PostMessageW(editor.window, WM_CLOSE, 0, 0);
  DWORD exitCode = 1;
  EXPECT_TRUE(editor.process.waitForExit(exitCode));
  DeleteFileW(Utf8ToWide(path).c_str());
}

}  // namespace
