// The editor's window in the test's own process: a file dropped on it opens
// and joins the recent files, which the settings keep; its menu marks, its
// status bar and the edge of its scene show the scene as it is.
#include <gtest/gtest.h>
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <shlobj.h>
// clang-format on

#include <algorithm>
#include <vector>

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
  const int frame = 2 * form->sceneFrame->border();
  EXPECT_EQ(form->zoom(), std::max(1, std::min<int>((area.right - frame) / 96, (area.bottom - frame) / 64)));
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

// The item reached through the captions of the menu bar's items, or null.
TMenuItem* menuItem(TMainMenu* menu, std::initializer_list<std::string> path) {
  TMenuItem* item = menu->Items();
  for (const std::string& caption : path) {
    TMenuItem* next = nullptr;
    for (int i = 0; i < item->Count() && next == nullptr; ++i)
      if (item->Items(i)->Caption() == caption) next = item->Items(i);
    if (next == nullptr) return nullptr;
    item = next;
  }
  return item;
}

// What the system sends when the person chooses the item.
void choose(TEditorForm* form, TMenuItem* item) {
  ASSERT_NE(item, nullptr);
  SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(item->Command(), 0), 0);
}

bool checkedOnScreen(TEditorForm* form, TMenuItem* item) {
  return (GetMenuState(GetMenu(form->Handle()), item->Command(), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

TEST(EditorForm, TheMenuAndTheStatusBarShowTheSceneAsItIsNow) {
  auto* form = new TEditorForm(nullptr);
  form->Show();
  form->session().newScene({96, 64, true});
  const int grains = form->canvas->getTolpCount();
  ASSERT_GT(grains, 0);
  EXPECT_EQ(form->statusBar->PanelText(1), std::to_string(grains) + " grains");

  TMenuItem* speed35 = menuItem(form->mainMenu, {"&Run", "S&peed", "35 ms per step"});
  TMenuItem* speed20 = menuItem(form->mainMenu, {"&Run", "S&peed", "20 ms per step"});
  ASSERT_NE(speed35, nullptr);
  ASSERT_NE(speed20, nullptr);
  EXPECT_TRUE(checkedOnScreen(form, speed20)) << "a new scene steps at 20 ms";
  choose(form, speed35);
  EXPECT_TRUE(checkedOnScreen(form, speed35)) << "the speed chosen is not marked";
  EXPECT_FALSE(checkedOnScreen(form, speed20));
  TMenuItem* barrier = menuItem(form->mainMenu, {"&Run", "Barrier &Opens and Closes"});
  ASSERT_NE(barrier, nullptr);
  EXPECT_TRUE(checkedOnScreen(form, barrier));
  choose(form, barrier);
  EXPECT_FALSE(checkedOnScreen(form, barrier));

  choose(form, menuItem(form->mainMenu, {"&Edit", "Remove All &Grains"}));
  EXPECT_EQ(form->statusBar->PanelText(1), "0 grains");
  TMenuItem* undo = menuItem(form->mainMenu, {"&Edit", "&Undo"});
  choose(form, undo);
  EXPECT_EQ(form->statusBar->PanelText(1), std::to_string(grains) + " grains");
  choose(form, undo);
  EXPECT_TRUE(checkedOnScreen(form, barrier)) << "the barrier's cycle undone is not marked";
  choose(form, menuItem(form->mainMenu, {"&Edit", "Clear Sce&ne"}));
  EXPECT_EQ(form->statusBar->PanelText(1), "0 grains");
  delete form;
}

bool enabledOnScreen(TEditorForm* form, TMenuItem* item) {
  return (GetMenuState(GetMenu(form->Handle()), item->Command(), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) ==
         0;
}

// Steps taken, the status bar says so and Run > Rewind (or Ctrl+Backspace,
// as the menu shows) brings back the scene as it was, as an edit of its own.
TEST(EditorForm, RewindBringsBackTheSceneBeforeItRan) {
  auto* form = new TEditorForm(nullptr);
  form->Show();
  form->session().newScene({96, 64, true});
  const std::vector<uint8_t> designed = form->session().currentScene();
  TMenuItem* rewind = menuItem(form->mainMenu, {"&Run", "Re&wind"});
  ASSERT_NE(rewind, nullptr);
  ASSERT_EQ(rewind->ShortCuts().size(), 1u);
  EXPECT_EQ(ShortCutToText(rewind->ShortCuts()[0]), "Ctrl+Backspace");
  EXPECT_FALSE(enabledOnScreen(form, rewind));
  EXPECT_EQ(form->statusBar->PanelText(2), "paused");

  TMenuItem* step = menuItem(form->mainMenu, {"&Run", "Single &Step"});
  for (int i = 0; i < 10; ++i) choose(form, step);
  const std::vector<uint8_t> ran = form->session().currentScene();
  ASSERT_NE(ran, designed);
  EXPECT_EQ(form->statusBar->PanelText(2), "paused after a run");
  EXPECT_TRUE(enabledOnScreen(form, rewind));

  choose(form, rewind);
  EXPECT_EQ(form->session().currentScene(), designed);
  EXPECT_EQ(form->statusBar->PanelText(2), "paused");
  EXPECT_FALSE(enabledOnScreen(form, rewind));
  EXPECT_EQ(form->Caption().rfind("*", 0), std::string::npos) << "the new scene as it was: nothing to save";
  choose(form, menuItem(form->mainMenu, {"&Edit", "&Undo"}));
  EXPECT_EQ(form->session().currentScene(), ran);
  delete form;
}

// An empty scene is a wall border on empty cells: its edge must show
// against what is around the grid, whatever the colours and the zoom. Out
// from the grid's last pixel on each side, the screen shows a light line,
// a dark line and then the surround: one of the lines differs from any
// colour the scene's edge may have.
TEST(EditorForm, TheGridsEdgeShowsAtEveryZoomWithAnyColours) {
  auto* form = new TEditorForm(nullptr);
  form->Show();
  SetForegroundWindow(form->Handle());
  form->session().newScene({64, 48, false});
  TMenuItem* zoomOut = menuItem(form->mainMenu, {"&View", "Zoom &Out"});
  TMenuItem* zoomIn = menuItem(form->mainMenu, {"&View", "Zoom &In"});
  ASSERT_NE(zoomOut, nullptr);
  ASSERT_NE(zoomIn, nullptr);
  const int line = form->sceneFrame->border() / 2;
  ASSERT_GE(line, 1);
  std::vector<COLORREF> outwards(line, RGB(255, 255, 255));
  outwards.insert(outwards.end(), line, RGB(0, 0, 0));
  outwards.push_back(TSceneFrame::kSurroundColour);
  HDC screen = GetDC(nullptr);
  const TColor walls[] = {form->canvas->getForeColor(1), 0xFFFFFF, 0x000000, TSceneFrame::kSurroundColour,
                          GetSysColor(COLOR_APPWORKSPACE)};
  for (TColor wall : walls) {
    form->canvas->setForeColor(1, wall, true);
    for (int zoom : {1, 2, 5, 16}) {
      while (form->zoom() > zoom) choose(form, zoomOut);
      while (form->zoom() < zoom) choose(form, zoomIn);
      ASSERT_EQ(form->zoom(), zoom);
      // As the system repaints what changed: no erasing asked for.
      RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      pumpMessages();
      RECT grid{}, box{};
      GetWindowRect(form->canvas->Handle(), &grid);
      GetWindowRect(form->sceneBox->Handle(), &box);
      const int middleX = (grid.left + std::min(grid.right, box.right)) / 2;
      const int middleY = (grid.top + std::min(grid.bottom, box.bottom)) / 2;
      struct Side {
        const char* name;
        POINT edge;  // the grid's last pixel on this side
        POINT step;  // outwards
      };
      const Side sides[] = {{"left", {grid.left, middleY}, {-1, 0}},
                            {"top", {middleX, grid.top}, {0, -1}},
                            {"right", {grid.right - 1, middleY}, {1, 0}},
                            {"bottom", {middleX, grid.bottom - 1}, {0, 1}}};
      for (const Side& side : sides) {
        POINT beyond{side.edge.x + static_cast<LONG>(outwards.size()) * side.step.x,
                     side.edge.y + static_cast<LONG>(outwards.size()) * side.step.y};
        if (!PtInRect(&box, side.edge) || !PtInRect(&box, beyond)) continue;  // scrolled away
        std::vector<COLORREF> seen;
        for (int i = 1; i <= static_cast<int>(outwards.size()); ++i)
          seen.push_back(GetPixel(screen, side.edge.x + i * side.step.x, side.edge.y + i * side.step.y));
        EXPECT_EQ(seen, outwards) << "walls " << std::hex << wall << std::dec << ", zoom " << zoom << ", the "
                                  << side.name << " edge";
      }
    }
  }
  ReleaseDC(nullptr, screen);
  delete form;
}

// The status bar names the cell under the pointer: after Open, a cell of
// the scene opened.
TEST(EditorForm, AfterOpenTheStatusBarShowsACellOfTheNewScene) {
  const std::string path = tempFile("editor-status-cell.tolp");
  auto* form = new TEditorForm(nullptr);
  form->Show();
  form->session().newScene({64, 48, false});
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) form->canvas->setPixel(x, y, 0x50, DrawDirect);
  ASSERT_TRUE(form->canvas->save(path));
  form->session().newScene({240, 260, true});

  RECT canvasOnScreen{};
  GetWindowRect(form->canvas->Handle(), &canvasOnScreen);
  SetForegroundWindow(form->Handle());
  ASSERT_TRUE(SetCursorPos((canvasOnScreen.left + canvasOnScreen.right) / 2,
                           (canvasOnScreen.top + canvasOnScreen.bottom) / 2));
  pumpMessages();
  ASSERT_EQ(WindowFromPoint({(canvasOnScreen.left + canvasOnScreen.right) / 2,
                             (canvasOnScreen.top + canvasOnScreen.bottom) / 2}),
            form->canvas->Handle());
  form->openFile(path);
  const std::string shown = form->statusBar->PanelText(0);
  EXPECT_NE(shown.find(": foreground 0, background 5"), std::string::npos) << shown;
  delete form;
  DeleteFileW(Utf8ToWide(path).c_str());
}

TEST(EditorForm, HelpAboutShowsTheVersionAndLicenceWithTheProgramsIcon) {
  auto* form = new TEditorForm(nullptr);
  TMenuItem* bar = form->mainMenu->Items();
  TMenuItem* help = bar->Items(bar->Count() - 1);
  EXPECT_EQ(help->Caption(), "&Help");
  ASSERT_EQ(help->Count(), 1);
  std::string text, caption;
  UINT flags = 0;
  const TMessageBoxHook previous =
      SetMessageBoxHook([&](HWND, const std::string& t, const std::string& c, UINT f) {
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
