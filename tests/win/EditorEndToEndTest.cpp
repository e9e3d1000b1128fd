// The scene editor as a person uses it: the real tolpedit.exe in its own
// process, driven with real input (SendInput) on its canvas and keyboard, and
// the file it saves read back with the engine.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "EditorProcess.h"
#include "GridPicture.h"
#include "RealInput.h"
#include "RuleTemplates.h"
#include "SysUtils.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 80;

TEST(EditorEndToEnd, DrawPourUndoSaveAsAPersonWould) {
  const std::string path = tempScenePath("editor-end-to-end.tolp");
  writeStartScene(path, kWidth, kHeight);
  TestEngine before;
  ASSERT_TRUE(before.admin.loadFile(path.c_str()));

  EditorOnFile editor(path, kWidth, kHeight);
  ASSERT_TRUE(editor.shown());
  const HWND window = editor.window;
  const std::wstring& caption = editor.caption;
  const CanvasView& view = editor.view;

  // Each step waits for what a person would see of the one before: the
  // pointer where it was put (pointAt), the wall under it, the grains
  // counted. Input sent while the editor is still busy reaches it out of
  // turn under Wine.
  auto shownUnderPointer = [&](POINT cell, int foreground) {
    const std::vector<int> numbers = statusNumbers(editor, 0);
    return numbers.size() == 4 && numbers[0] == cell.x && numbers[1] == cell.y && numbers[2] == foreground;
  };
  auto grainsShown = [&](int count) { return statusNumbers(editor, 1) == std::vector<int>{count}; };

  // A wall, dragged with the left button (Wall is the tool at start).
  ASSERT_TRUE(pointAt(editor, {10, 20}));
  sendInputs({mouseButton(MOUSEEVENTF_LEFTDOWN)});
  for (int x = 15; x <= 60; x += 5) sendInputs({mouseTo(view.at(x, 20))});
  sendInputs({mouseButton(MOUSEEVENTF_LEFTUP)});
  ASSERT_TRUE(eventually([&] { return shownUnderPointer({60, 20}, 1); })) << "no wall under the pointer";
  ASSERT_EQ(textOf(window), L"*" + caption) << "the wall made no change";

  // Grains poured with a click, then taken back.
  pressKeys({'G'});
  ASSERT_TRUE(clickCell(editor, {40, 50}));
  ASSERT_TRUE(eventually([&] { return grainsShown(9); })) << "the click poured no 3 x 3 dab";
  pressKeys({VK_CONTROL, 'Z'});
  ASSERT_TRUE(eventually([&] { return grainsShown(0); })) << "the undo left grains";
  ASSERT_NO_FATAL_FAILURE(saveAndClose(editor.process, window, caption));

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

// Pick (K) on a wall, on a background colour and on a grain only chooses:
// the scene stays as it was, and the next click pours the grain type picked.
TEST(EditorEndToEnd, PickChoosesAndChangesNothing) {
  const std::string path = tempScenePath("editor-pick.tolp");
  writeStartScene(path, kWidth, kHeight);
  {
    TestEngine scene;
    ASSERT_TRUE(scene.admin.loadFile(path.c_str()));
    for (int x = 10; x < 80; ++x) scene.cell(x, 60) = 1;
    for (int y = 20; y < 26; ++y)
      for (int x = 50; x < 56; ++x) scene.cell(x, y) = 0x30;
    for (int y = 40; y < 43; ++y)
      for (int x = 30; x < 33; ++x) scene.admin.addGrainAt(9, x, y);
    ASSERT_TRUE(scene.admin.saveFile(path.c_str()));
  }
  TestEngine before;
  ASSERT_TRUE(before.admin.loadFile(path.c_str()));

  EditorOnFile editor(path, kWidth, kHeight);
  ASSERT_TRUE(editor.shown());
  const HWND window = editor.window;
  const std::wstring& caption = editor.caption;

  // Each click is on the cell the editor shows under the pointer (clickCell).
  const struct {
    const char* what;
    POINT cell;
  } picks[] = {{"a wall", {40, 60}}, {"a background colour", {52, 22}}, {"a grain", {31, 41}}};
  for (const auto& pick : picks) {
    pressKeys({'K'});
    ASSERT_TRUE(clickCell(editor, pick.cell));
    pumpFor(300);
    EXPECT_EQ(textOf(window), caption) << "picking " << pick.what << " made an edit";
  }
  // Grain type 9 was picked last: a click pours it.
  ASSERT_TRUE(clickCell(editor, {70, 30}));
  ASSERT_TRUE(eventually([&] { return textOf(window) == L"*" + caption; })) << "the pour made no change";
  ASSERT_NO_FATAL_FAILURE(saveAndClose(editor.process, window, caption));

  TestEngine saved;
  ASSERT_TRUE(saved.admin.loadFile(path.c_str()));
  int poured = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool pourSite = x >= 67 && x <= 73 && y >= 27 && y <= 33;
      if (pourSite && saved.cell(x, y) == 9 && before.cell(x, y) == 0) {
        ++poured;
        continue;
      }
      ASSERT_EQ(saved.cell(x, y), before.cell(x, y)) << "changed at " << x << "," << y;
    }
  EXPECT_GT(poured, 0) << "the click poured no grains of the type picked";
  EXPECT_EQ(saved.admin.grainCount, before.admin.grainCount + poured);
  DeleteFileW(Utf8ToWide(path).c_str());
}

// One rule changed in the Grain Types dialog: opened with its shortcut
// (Ctrl+T), a type chosen with a click on its row, a rule picked from
// the drop-down list; the file saved with Ctrl+S holds the new table.
TEST(EditorEndToEnd, ARuleChosenInTheGrainTypesDialogIsSaved) {
  const std::string path = tempScenePath("editor-rules.tolp");
  writeStartScene(path, kWidth, kHeight);
  TestEngine before;
  ASSERT_TRUE(before.admin.loadFile(path.c_str()));
  constexpr int kType = 7, kClings = 4;
  ASSERT_EQ(ruleTemplateOfTable(before.admin.moves[kType]), 0);

  EditorOnFile editor(path, kWidth, kHeight);
  ASSERT_TRUE(editor.shown());
  const HWND window = editor.window;
  const std::wstring& caption = editor.caption;

  // A key pressed the moment the window came to the front is now and then
  // lost under Wine; a person would press it again.
  HWND dialog = nullptr;
  auto dialogShown = [&] {
    dialog = windowOf(editor.process.id(), L"TForm", L"Grain Types");
    return dialog != nullptr && IsWindowVisible(dialog);
  };
  for (int attempt = 0; attempt < 3 && !dialogShown(); ++attempt) {
    pressKeys({VK_CONTROL, 'T'});
    eventually(dialogShown, 3000);
  }
  ASSERT_TRUE(dialogShown()) << "Ctrl+T did not open the Grain Types dialog";
  HWND list = childOfClass(dialog, L"TGrainTypeList");
  HWND rules = childOfClass(dialog, L"TComboBox");  // the first: the rule of the type
  ASSERT_NE(list, nullptr);
  ASSERT_NE(rules, nullptr);

  RECT rows{};
  GetClientRect(list, &rows);
  POINT row{rows.right / 4, (2 * kType + 1) * rows.bottom / 32};
  ClientToScreen(list, &row);
  sendInputs({mouseTo(row), mouseButton(MOUSEEVENTF_LEFTDOWN), mouseButton(MOUSEEVENTF_LEFTUP)});
  ASSERT_TRUE(eventually([&] {
    HWND label = FindWindowExW(dialog, nullptr, L"TLabel", nullptr);
    return textOf(label) == L"&Rule of type 7:";
  })) << "the click did not choose type "
      << kType;

  // What the system does when the person picks "Clings" from the list.
  SendMessageW(rules, CB_SETCURSEL, kClings, 0);
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(rules), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(rules));
  ASSERT_TRUE(eventually([&] { return textOf(window) == L"*" + caption; })) << "the rule made no change";
  // Undo and redo work in the dialog, which shows the rule each time. Ctrl
  // goes down once the editor has taken the echoes of the click on the row
  // and of the dialog coming up, which would let go of it.
  auto shownRule = [&] { return SendMessageW(rules, CB_GETCURSEL, 0, 0); };
  letEditorCatchUp(dialog);
  pressKeys({VK_CONTROL, 'Z'});
  EXPECT_TRUE(eventually([&] { return shownRule() == 0; })) << "undo is not shown";
  pressKeys({VK_CONTROL, 'Y'});
  EXPECT_TRUE(eventually([&] { return shownRule() == kClings; })) << "redo is not shown";
  pressKeys({VK_ESCAPE});
  ASSERT_TRUE(eventually([&] { return !IsWindowVisible(dialog); })) << "Escape did not close the dialog";
  SetForegroundWindow(window);
  ASSERT_TRUE(eventually([&] { return GetForegroundWindow() == window; }));
  ASSERT_NO_FATAL_FAILURE(saveAndClose(editor.process, window, caption));

  TestEngine saved;
  ASSERT_TRUE(saved.admin.loadFile(path.c_str()));
  EXPECT_EQ(ruleTemplateOfTable(saved.admin.moves[kType]), kClings);
  for (int type = 0; type < TolpAdmin::kTypes; ++type)
    if (type != kType) {
      for (int n = 0; n < TolpAdmin::kTableSize; ++n)
        ASSERT_EQ(saved.admin.moves[type][n], before.admin.moves[type][n])
            << "type " << type << " entry " << n;
    }
  EXPECT_EQ(saved.grid, before.grid);
  DeleteFileW(Utf8ToWide(path).c_str());
}

}  // namespace
