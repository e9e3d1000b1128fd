// The real tolpedit.exe in a process of its own, as the end-to-end tests
// start it, find its windows and end it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ProcessTestSupport.h"

// A file of that name in the temporary folder.
std::string tempScenePath(const std::string& name);

// An empty scene inside a wall border, still: no grains, no hole cycle, pen
// 2 and eraser 4.
void writeStartScene(const std::string& path, int width, int height);

// The started editor's window, once it shows the caption, in the foreground;
// null (and a failure) when it does not come.
HWND editorWindow(const TestProcess& editor, const std::wstring& caption);

// Ctrl+S, then the editor closed: it saves (the caption loses its "*") and
// ends well. Ctrl goes down only once the editor has caught up (below).
void saveAndClose(TestProcess& editor, HWND window, const std::wstring& caption);

// Waits until the editor that owns the window has read what the display
// server told it of the input sent so far. Under Wine each pointer move
// sent, and each change of the window in front, comes back to the editor
// from the display server; the editor reads that echo when it next waits
// for input, late when it was busy. An echo read while a key is held lets
// go of the key (the display server never saw the keys sent), so Ctrl+S
// comes as S; a late echo of a move puts the pointer back where it was.
// Input sent after this comes behind every echo of what came before.
void letEditorCatchUp(HWND window);

// The screen point at the middle of a cell of the editor's canvas.
struct CanvasView {
  RECT screen;
  int zoom;
  POINT at(int x, int y) const {
    return {screen.left + x * zoom + zoom / 2, screen.top + y * zoom + zoom / 2};
  }
};
// The canvas of the editor's window once it shows a width x height scene in
// whole cells; false (and a failure) when it does not.
bool findCanvasView(HWND window, int width, int height, CanvasView& view);

// The editor started on a scene file of width x height cells: its window,
// with the file's name in the caption, in front, and its canvas found. A
// window or canvas that does not show is reported as a failure.
struct EditorOnFile {
  EditorOnFile(const std::string& path, int width, int height);
  bool shown() const { return window != nullptr && view.zoom != 0; }

  TestProcess process;
  std::wstring caption;  // "NAME - Tolp Editor", without the unsaved mark
  HWND window = nullptr;
  CanvasView view{};
};

// The numbers in a panel of the editor's status bar, in the order they come:
// {x, y, foreground, background} of the cell under the pointer in panel 0,
// {grains} in panel 1 (whatever the language of the words around them).
// Empty when the panel shows none.
std::vector<int> statusNumbers(const EditorOnFile& editor, int panel);

// The pointer moved over a cell of the canvas, as a person moves it: until
// the editor shows that cell under the pointer in its status bar. Under Wine
// the display server echoes each move back to the editor, which takes the
// echo when it next waits for input, late when it was busy. A late echo puts
// the pointer back where it was (a press then lands on the old cell), and it
// tells Wine that no key is held, since the display server never saw the
// keys sent: an echo taken while Ctrl is down lets go of Ctrl, and Ctrl+Z
// comes as Z. So the move is made again until the editor, having taken all
// it was sent and every echo (letEditorCatchUp), still shows the cell; keys
// pressed after that meet no echo. False (and a failure) when it never does.
bool pointAt(const EditorOnFile& editor, POINT cell);
// A left click on a cell of the canvas, once the editor shows the pointer on
// it (pointAt); false (and a failure) when it never does.
bool clickCell(const EditorOnFile& editor, POINT cell);

// Chooses a command of one of the window's menus by access keys, with real
// keys: Alt with the menu's key, then the command's, which goes only once
// the menu is open (one that comes before it is lost). Alt and the menu's
// key are pressed again when the menu does not open (under Wine, keys
// pressed as a window comes to the front are now and then lost). Returns
// once the menu has closed, its command run.
void chooseFromMenu(HWND window, WORD menuKey, WORD accessKey);

// The system's open or save dialog the editor shows, once it is up; null
// when none comes within the time.
HWND fileDialogOf(const TestProcess& editor, DWORD timeout = kTimeoutMs);
// The text of a message box the editor shows now, or nothing.
std::wstring messageBoxTextOf(const TestProcess& editor);
// Clicks the button of that label ("Yes", without its access-key mark) in
// the message box the editor shows, with real input; true once the box has
// gone, false when there is none or it stays.
bool clickMessageBoxButton(const TestProcess& editor, const std::wstring& label);

// Where the editors the tests start keep their recovery copies: a folder of
// the running test's own (LOCALAPPDATA is set for each test and removed
// after it), so that a copy one test leaves is offered in no other.
std::wstring recoveryFolderOfTest();
