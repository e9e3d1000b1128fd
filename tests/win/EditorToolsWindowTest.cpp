// The editor's window in the test's own process: the tool bar, the palette,
// the wheel, and copies through the system's clipboard between two windows.
#include <gtest/gtest.h>
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commctrl.h>
// clang-format on

#include <memory>

#include "EditorForm.h"
#include "EditorOnCanvas.h"
#include "StandaloneScene.h"
#include "WinTestSupport.h"

namespace {

// Works the editor's controls by mouse and key messages sent straight to their windows, then reads
// the outcome from the session, the canvas, the tool bar and the palette. The fixture shows a form
// and gives it a scene; a sent message is handled before the call returns, while posted ones and
// later updates need pumpMessages first. The palette panel and the clipboard are also tested
// without an editor form. The clipboard is the system's own, so these tests replace what it held.
void clickAt(TWinControl* control, POINT at, bool twice = false) {
  const LPARAM where = MAKELPARAM(at.x, at.y);
  SendMessageW(control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, where);
  SendMessageW(control->Handle(), WM_LBUTTONUP, 0, where);
  if (!twice) return;
  // Windows reports the second press of a double-click as this message in place of a button down,
  // so a control sees a whole single click first.
  SendMessageW(control->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, where);
  SendMessageW(control->Handle(), WM_LBUTTONUP, 0, where);
}

POINT middleOf(const RECT& box) {
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// A form with an empty 96 x 64 scene inside a wall border, shown.
class EditorWindow : public testing::Test {
protected:
  EditorWindow() {
    form->Show();
    form->session().newScene({96, 64, false});
    pumpMessages();
  }
  // The form is a member and still exists while this body runs, so messages left in the queue
  // reach live windows.
  ~EditorWindow() override { pumpMessages(); }

  // Finds a button by the start of its tooltip, the first match winning. With no match it records
  // a failure and returns 0, so the caller goes on with the first button.
  int buttonFor(const std::string& tooltipStart) const {
    for (int i = 0; i < form->toolBar->buttonCount(); ++i)
      if (form->toolBar->tooltip(i).rfind(tooltipStart, 0) == 0) return i;
    ADD_FAILURE() << "no button " << tooltipStart;
    return 0;
  }

  std::unique_ptr<TEditorForm> form = std::make_unique<TEditorForm>(nullptr);
};

TEST_F(EditorWindow, TheToolBarRunsMenuCommandsAndShowsTheirNamesAndKeys) {
  TEditorToolBar* bar = form->toolBar;
  // Groups of 3, 2, 3, 9 and 3 buttons with a separator between each two: 20 + 4 = 24. Separators
  // count as buttons here but have no tooltip, hence the 20 tools below.
  ASSERT_EQ(bar->buttonCount(), 3 + 1 + 2 + 1 + 3 + 1 + 9 + 1 + 3);
  EXPECT_EQ(bar->iconSize(), 16);
  // buttonFor compares only the start, so the equality also proves that nothing follows the key.
  for (const char* tip : {"New (Ctrl+N)", "Save (Ctrl+S)", "Undo (Ctrl+Z)", "Run / Pause (Space)",
                          "Single Step (.)", "Rewind (Ctrl+Backspace)", "Wall (W)", "Fill (F)", "Select (S)",
                          "Pick (K)", "Zoom In (Ctrl++)", "Fit in Window (Ctrl+0)"})
    EXPECT_EQ(bar->tooltip(buttonFor(tip)), tip);
  // Each button is a tool of the form's tooltip window.
  EXPECT_EQ(SendMessageW(form->HintWindow(false), TTM_GETTOOLCOUNT, 0, 0), 20);

  const int fill = buttonFor("Fill");
  clickAt(bar, middleOf(bar->buttonBox(fill)));
  EXPECT_EQ(form->session().tools().tool, Tool::Fill);
  EXPECT_TRUE(bar->buttonItem(fill)->Checked());
  EXPECT_FALSE(bar->buttonItem(buttonFor("Wall"))->Checked());

  // Undo is greyed until there is an edit; its button then takes it back.
  const int undo = buttonFor("Undo");
  EXPECT_FALSE(bar->buttonItem(undo)->Enabled());
  // Fill is still the chosen tool from the click above, which is why one press and release fills.
  form->session().pointerDown(true, {10, 10});  // a fill of the inside
  form->session().pointerUp({10, 10});
  ASSERT_EQ(form->canvas->getPixel(10, 10, DrawForeground), 1);
  EXPECT_TRUE(bar->buttonItem(undo)->Enabled());
  clickAt(bar, middleOf(bar->buttonBox(undo)));
  EXPECT_EQ(form->canvas->getPixel(10, 10, DrawForeground), 0);

  clickAt(bar, middleOf(bar->buttonBox(buttonFor("Run"))));
  EXPECT_TRUE(form->running());
}

TEST_F(EditorWindow, ThePaletteChoosesAndChangesColours) {
  TMaterialList* materials = form->palette->materials;
  TBackgroundGrid* backgrounds = form->palette->backgrounds;
  // Choosing a colour also chooses the tool that paints with it: Grains for a grain type,
  // Background for a swatch.
  clickAt(materials, middleOf(materials->itemBox(9)));
  EXPECT_EQ(form->session().tools().tool, Tool::Grains);
  EXPECT_EQ(form->session().tools().grainType, 9);
  clickAt(backgrounds, middleOf(backgrounds->itemBox(5)));
  EXPECT_EQ(form->session().tools().tool, Tool::Background);
  EXPECT_EQ(form->session().tools().background, 5);
  // The session changes at once, but the marks in the lists are read only after the queue has run.
  // Each list keeps its own choice, so 9 stays marked after the background is chosen.
  pumpMessages();
  EXPECT_EQ(backgrounds->chosen(), 5);
  EXPECT_EQ(materials->chosen(), 9);

  // The arrow keys choose; Tab goes from one list to the other.
  SetFocus(materials->Handle());
  SendMessageW(materials->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(form->session().tools().grainType, 10);
  // Tab is handled by the dialog manager and not by the list, so the message goes through
  // IsDialogMessageW as it would in a message loop.
  MSG tab{materials->Handle(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
  ASSERT_TRUE(IsDialogMessageW(form->Handle(), &tab));
  EXPECT_EQ(GetFocus(), backgrounds->Handle());
  SendMessageW(backgrounds->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  // One row down in a grid of eight to a row: 5 + 8 = 13.
  EXPECT_EQ(form->session().tools().background, 13);

  // A double-click on a swatch changes its colour, as an edit.
  std::string asked;
  // Answers in place of the colour dialog, which would wait for a person, and keeps the title it
  // was asked with.
  form->chooseColour = [&](TColor, const std::string& title) -> std::optional<TColor> {
    asked = title;
    return 0x3366CC;
  };
  // 8 pixels from the left edge is on the swatch; further right lies the rule, where a
  // double-click means something else.
  clickAt(materials, {8, middleOf(materials->itemBox(12)).y}, true);
  EXPECT_EQ(asked, "Foreground colour 12");
  EXPECT_EQ(form->canvas->getForeColor(12), 0x3366CCu);
  EXPECT_TRUE(form->session().undoStack().canUndo());
  clickAt(backgrounds, middleOf(backgrounds->itemBox(2)), true);
  EXPECT_EQ(asked, "Background colour 2");
  EXPECT_EQ(form->canvas->getBackgroundColor(2), 0x3366CCu);
}

TEST_F(EditorWindow, ThePaletteNamesTypesThatLookAlike) {
  // Calls the panel's callback directly, as a click on type 14 would. In the new scene types 14
  // and 5 share a colour.
  form->palette->onChooseMaterial(14);
  pumpMessages();
  EXPECT_EQ(form->palette->note(), "Type 14 has the same colour as type 5: they cannot be told apart.");
  form->chooseColour = [](TColor, const std::string&) -> std::optional<TColor> { return 0x00FF80; };
  // Type 14 stays chosen while type 5 gets another colour, so the warning gives way to the usual
  // hint.
  form->palette->onChangeColour(true, 5);
  pumpMessages();
  EXPECT_EQ(form->palette->note(), "Click to choose. Double-click a colour to change it, a rule to edit it.");
}

// A double-click on a grain type's rule asks for its rules, on its swatch or
// number for its colour; the wall has only a colour.
TEST(PalettePanel, ADoubleClickOnARuleOpensTheRules) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 700);
  EditorTexts texts(Language::English);
  auto* panel = new TPalettePanel(&form, texts);
  panel->SetParent(&form);
  panel->SetAlign(alLeft);
  form.Show();
  panel->applyDpi(96);
  std::vector<PaletteEntry> entries;
  for (int type = 1; type <= 15; ++type)
    entries.push_back({type, 0x808080, type == 1 ? "Wall" : "Clings", {}, {}});
  panel->show(entries, std::vector<TColor>(16, 0), ToolState{});
  std::vector<std::string> asked;
  // Both callbacks write to one list, so the test checks their order as well as their arguments.
  panel->onEditRules = [&](int type) { asked.push_back("rules " + std::to_string(type)); };
  panel->onChangeColour = [&](bool foreground, int index) {
    asked.push_back((foreground ? "colour " : "background ") + std::to_string(index));
  };
  TMaterialList* materials = panel->materials;
  // 60 pixels in from the right edge falls on the rule's text, 8 from the left on the swatch.
  const int right = materials->itemBox(7).right;
  clickAt(materials, {right - 60, middleOf(materials->itemBox(7)).y}, true);
  clickAt(materials, {8, middleOf(materials->itemBox(7)).y}, true);
  clickAt(materials, {right - 60, middleOf(materials->itemBox(1)).y}, true);
  clickAt(panel->backgrounds, middleOf(panel->backgrounds->itemBox(15)), true);
  SetFocus(materials->Handle());
  // Return acts on the chosen type; the wall has no rules, so it asks for its colour.
  SendMessageW(materials->Handle(), WM_KEYDOWN, VK_RETURN, 0);  // the wall, chosen by default
  EXPECT_EQ(asked,
            (std::vector<std::string>{"rules 7", "colour 7", "colour 1", "background 15", "colour 1"}));
}

// Ctrl+wheel zooms keeping the cell under the pointer there; Alt+wheel
// widens the pen, Shift+Alt+wheel the eraser.
TEST_F(EditorWindow, TheWheelZoomsAtThePointerAndWidensTheBrushes) {
  form->session().newScene({600, 500, false});
  pumpMessages();
  const int zoom = form->zoom();
  RECT screen{};
  GetWindowRect(form->canvas->Handle(), &screen);
  // The middle of cell (300, 250), in screen coordinates as the wheel message carries them. Half a
  // cell in from the edge, a small rounding does not land on a neighbour.
  const POINT pointer{screen.left + 300 * zoom + zoom / 2, screen.top + 250 * zoom + zoom / 2};
  // The low word holds the key flags, the high word the turn: 2 notches are 240, -1 is -120.
  auto wheel = [&](int notches, WORD keys) {
    PostMessageW(form->sceneBox->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(keys, notches * WHEEL_DELTA),
                 MAKELPARAM(pointer.x, pointer.y));
    pumpMessages();
  };
  // Works the cell out afresh on each call, since both the canvas's place on the screen and the
  // zoom change. If the zoom went from 1 to 3, the pointer would have to be 900 to 902 pixels into
  // the canvas to be on column 300.
  auto cellUnderPointer = [&] {
    POINT at = pointer;
    ScreenToClient(form->canvas->Handle(), &at);
    return POINT{at.x / form->zoom(), at.y / form->zoom()};
  };
  wheel(2, MK_CONTROL);
  EXPECT_EQ(form->zoom(), zoom + 2);
  EXPECT_EQ(cellUnderPointer().x, 300);
  EXPECT_EQ(cellUnderPointer().y, 250);
  wheel(-1, MK_CONTROL);
  EXPECT_EQ(form->zoom(), zoom + 1);
  EXPECT_EQ(cellUnderPointer().x, 300);
  EXPECT_EQ(cellUnderPointer().y, 250);

  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // The wheel message has no flag for Alt, so the key is marked as down in this thread's keyboard
  // state; 0x80 is the bit for a pressed key.
  keys[VK_MENU] = 0x80;
  SetKeyboardState(keys);
  const ToolState before = form->session().tools();
  wheel(3, 0);
  wheel(-1, MK_SHIFT);
  // Left down, Alt would still count as held for whatever runs later on this thread.
  keys[VK_MENU] = 0;
  SetKeyboardState(keys);
  EXPECT_EQ(form->session().tools().penWidth, before.penWidth + 3);
  EXPECT_EQ(form->session().tools().eraserWidth, before.eraserWidth - 1);
  EXPECT_EQ(form->zoom(), zoom + 1) << "Alt+wheel does not zoom";
}

// What one window copies, another pastes: through the clipboard, as a scene
// file of the selection (and a picture for other programs).
TEST_F(EditorWindow, ACopyPastesIntoAnotherWindow) {
  EditorSession& session = form->session();
  session.setTools(chooseTool(session.tools(), Tool::Rectangle));
  session.pointerDown(true, {10, 10});
  session.pointerUp({20, 18});
  session.setTools(chooseGrainType(session.tools(), 9));
  // The rectangle drawn above closes off the fill, so the grains stay inside the part that is
  // copied.
  session.fill({15, 14}, fillPaintFor(session.tools(), true));
  // Both corners belong to the selection: 11 x 9 cells, the same range the loops below compare.
  form->selection().select({10, 10}, {20, 18});
  ASSERT_TRUE(form->selection().copy());
  ASSERT_TRUE(IsClipboardFormatAvailable(WindowClipboard::sceneFormat()));
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_DIB));

  auto other = std::make_unique<TEditorForm>(nullptr);
  other->Show();
  other->session().newScene({64, 48, false});
  // The point is where the top left cell of the copy goes; nothing is in the scene until place()
  // puts it down.
  ASSERT_TRUE(other->selection().paste({30, 5}));
  ASSERT_TRUE(other->selection().place());
  for (int y = 0; y <= 8; ++y)
    for (int x = 0; x <= 10; ++x)
      ASSERT_EQ(other->canvas->getPixel(30 + x, 5 + y, DrawDirect),
                form->canvas->getPixel(10 + x, 10 + y, DrawDirect))
          << x << "," << y;
  // All grains of the first window lie in the selection, so equal totals show that none was lost
  // or doubled.
  EXPECT_EQ(other->canvas->getTolpCount(), form->canvas->getTolpCount());
  EXPECT_TRUE(other->session().undoStack().canUndo());
}

TEST(WindowClipboard, HoldsTheSceneFileAndAPictureOfItForOtherPrograms) {
  TForm owner(nullptr);
  WindowClipboard clipboard(owner.Handle());
  StandaloneScene scene;
  scene.makeGrid(3, 2);
  // Cells are stored row by row, so in a 3 x 2 grid index 5 is x 2, y 1. The whole cell byte is
  // also the index into the colours.
  scene.admin.cells[0] = 0x01;  // a wall, top left
  scene.admin.cells[5] = 0x20;  // background 2, bottom right
  scene.admin.colours[0x00] = 0x000000;
  scene.admin.colours[0x01] = 0x0000FF;  // red
  scene.admin.colours[0x20] = 0x00FF00;  // green
  SceneSnapshot file;
  ASSERT_TRUE(scene.admin.saveBytes(file));
  ASSERT_TRUE(clipboard.put(file));

  const std::optional<SceneSnapshot> back = clipboard.take();
  ASSERT_TRUE(back.has_value());
  // The system may hand back a larger memory block than was asked for, so only the first
  // file.size() bytes are compared.
  ASSERT_GE(back->size(), file.size());
  EXPECT_EQ(SceneSnapshot(back->begin(), back->begin() + static_cast<ptrdiff_t>(file.size())), file);

  ASSERT_TRUE(OpenClipboard(owner.Handle()));
  HANDLE memory = GetClipboardData(CF_DIB);
  ASSERT_NE(memory, nullptr);
  const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(memory));
  EXPECT_EQ(header->biWidth, 3);
  EXPECT_EQ(header->biHeight, 2);  // the bottom row first
  EXPECT_EQ(header->biBitCount, 24);
  const auto* rows = reinterpret_cast<const uint8_t*>(header + 1);
  // Three pixels of 3 bytes make 9, padded to 12 because rows of a bitmap end on a multiple of 4.
  // The top row therefore starts at byte 12 and ends before 21.
  const std::vector<uint8_t> bottom(rows, rows + 9), top(rows + 12, rows + 21);
  EXPECT_EQ(bottom, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 255, 0}));  // blue, green, red bytes
  EXPECT_EQ(top, (std::vector<uint8_t>{0, 0, 255, 0, 0, 0, 0, 0, 0}));
  // Unlocked but not freed, as the block belongs to the clipboard. The rows were copied into
  // vectors, so emptying the clipboard next does not touch them.
  GlobalUnlock(memory);
  // Something another program put there is no scene.
  EmptyClipboard();
  // Once set, the memory is the system's to free. Four zero bytes are an empty text.
  SetClipboardData(CF_TEXT, GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 4));
  CloseClipboard();
  EXPECT_FALSE(clipboard.take().has_value());
}

}  // namespace
