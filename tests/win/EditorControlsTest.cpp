// The library's parts the editor brought: alignment, the main menu, the
// status bar, the scroll box, radio buttons and modal forms.
#include <gtest/gtest.h>
// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commctrl.h>
// clang-format on

#include "ComCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "ScrollBox.h"
#include "StdCtrls.h"
#include "WinTestSupport.h"

namespace {

// Puts the library's controls on real forms and checks them from both sides: through their own
// properties, and through what Windows reports for their handles. Input arrives as window
// messages, sent when the effect is wanted at once and posted when a modal loop has to pick it up.
// Expected positions are worked out from the client area this helper reads, so they don't depend
// on the size of borders, captions or scroll bars.
RECT clientOf(TWinControl* control) {
  RECT r{};
  GetClientRect(control->Handle(), &r);
  return r;
}

TEST(Align, SidesFirstThenTheClientTakesWhatIsLeft) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  auto* bottom = new TStatusBar(&form);  // aligned to the bottom by itself
  bottom->SetParent(&form);
  auto* left = new TScrollBox(&form);
  left->SetParent(&form);
  left->SetWidth(50);
  left->SetAlign(alLeft);
  auto* client = new TScrollBox(&form);
  client->SetParent(&form);
  client->SetAlign(alClient);
  form.Show();
  const RECT area = clientOf(&form);
  EXPECT_EQ(bottom->Top(), area.bottom - bottom->Height());
  EXPECT_EQ(bottom->Width(), area.right);
  // The left box ends above the status bar, so the bottom edge is given out before the sides,
  // although the form has room for either order.
  EXPECT_EQ(left->Height(), area.bottom - bottom->Height());
  EXPECT_EQ(client->Left(), 50);
  EXPECT_EQ(client->Width(), area.right - 50);
  EXPECT_EQ(client->Height(), area.bottom - bottom->Height());
  // A new size of the form places them again.
  form.SetBounds(0, 0, 500, 350);
  // Lets messages still waiting in the queue run before the positions are read.
  pumpMessages();
  EXPECT_EQ(client->Width(), clientOf(&form).right - 50);
  EXPECT_EQ(bottom->Top(), clientOf(&form).bottom - bottom->Height());
}

TEST(MainMenu, CommandsAndShortcutsReachTheirItems) {
  TForm form(nullptr);
  auto* menu = new TMainMenu(&form);
  TMenuItem* file = menu->Items()->Add("&File");
  int saves = 0, runs = 0;
  TMenuItem* save = file->Add("&Save", {ShortCut('S', {ssCtrl})});
  save->OnClick = [&](TObject*) { ++saves; };
  TMenuItem* run = file->Add("&Run", {ShortCut(VK_SPACE)});
  run->OnClick = [&](TObject*) { ++runs; };
  form.SetMenu(menu);
  ASSERT_EQ(GetMenu(form.Handle()), menu->Handle());

  // The form a menu choice takes: the command in the low word, and zero for both the high word and
  // lParam.
  SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(save->Command(), 0), 0);
  EXPECT_EQ(saves, 1);
  // Space with no key held is Run's shortcut; Ctrl is not held, so S is no shortcut.
  MSG space{form.Handle(), WM_KEYDOWN, VK_SPACE, 0, 0, {}};
  MSG s{form.Handle(), WM_KEYDOWN, 'S', 0, 0, {}};
  // The call does more than ask: on a match it also clicks the item, which is why runs is 1 two
  // lines on.
  EXPECT_TRUE(menu->IsShortCut(space));
  EXPECT_FALSE(menu->IsShortCut(s));
  EXPECT_EQ(runs, 1);
  // Not for other windows, nor for a disabled item.
  MSG elsewhere{GetDesktopWindow(), WM_KEYDOWN, VK_SPACE, 0, 0, {}};
  EXPECT_FALSE(menu->IsShortCut(elsewhere));
  run->SetEnabled(false);
  EXPECT_FALSE(menu->IsShortCut(space));
  EXPECT_EQ(runs, 1);

  // The entry shows the caption, the shortcut and the marks.
  save->SetChecked(true);
  HMENU popup = GetSubMenu(menu->Handle(), 0);
  wchar_t text[64] = {};
  GetMenuStringW(popup, save->Command(), text, 64, MF_BYCOMMAND);
  // The tab parts the caption from the shortcut, which Windows lines up in a column of its own.
  EXPECT_STREQ(text, L"&Save\tCtrl+S");
  EXPECT_EQ(GetMenuState(popup, save->Command(), MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(popup, run->Command(), MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));

  // Items added later show after Rebuild.
  file->Clear();
  file->Add("&Other");
  menu->Rebuild();
  // The popup is fetched through the form again, since the handle taken earlier dates from before
  // the rebuild.
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(GetMenu(form.Handle()), 0)), 1);
}

TEST(MainMenu, ShortCutTexts) {
  // Modifiers come out as Ctrl, then Shift. In the next text the first plus is the separator and
  // the second is the key.
  EXPECT_EQ(ShortCutToText(ShortCut('S', {ssCtrl, ssShift})), "Ctrl+Shift+S");
  EXPECT_EQ(ShortCutToText(ShortCut(VK_OEM_PLUS, {ssCtrl})), "Ctrl++");
  EXPECT_EQ(ShortCutToText(ShortCut(VK_OEM_PERIOD)), ".");
  EXPECT_EQ(ShortCutToText(ShortCut('0', {ssCtrl})), "Ctrl+0");
  EXPECT_EQ(ShortCutToText(ShortCut(VK_RETURN)), "Enter");
  EXPECT_EQ(ShortCutToText(ShortCut(VK_ESCAPE)), "Esc");
  EXPECT_EQ(ShortCutToText(ShortCut(VK_LEFT, {ssShift})), "Shift+Left");
}

TEST(StatusBar, PanelsShowTheirTexts) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 400, 200);
  auto* status = new TStatusBar(&form);
  status->SetParent(&form);
  // Two widths make three panels: the last has no width of its own, so the bar counts 3 parts and
  // index 2 is valid.
  status->SetPanelWidths({100, 50});
  status->SetPanelText(0, "x 3");
  status->SetPanelText(2, "zoom 2x");
  form.Show();
  EXPECT_EQ(SendMessageW(status->Handle(), SB_GETPARTS, 0, 0), 3);
  wchar_t text[64] = {};
  // This message carries no buffer length, so the buffer must be large enough for the panel's
  // text.
  SendMessageW(status->Handle(), SB_GETTEXTW, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"zoom 2x");
  status->SetPanelText(0, "x 4");
  SendMessageW(status->Handle(), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"x 4");
}

TEST(ScrollBox, CentresSmallContentAndScrollsLargeContent) {
  TForm form(nullptr);
  auto* box = new TScrollBox(&form);
  box->SetParent(&form);
  box->SetBounds(0, 0, 200, 150);
  auto* content = new TScrollBox(box);  // any control will do
  content->SetParent(box);
  content->SetBounds(0, 0, 100, 50);
  form.Show();
  // The box is told after its content has a new size; only then are the positions compared.
  box->ContentChanged();
  RECT area = clientOf(box);
  EXPECT_EQ(content->Left(), (area.right - 100) / 2);
  EXPECT_EQ(content->Top(), (area.bottom - 50) / 2);

  content->SetBounds(0, 0, 1000, 800);
  box->ContentChanged();
  box->ScrollTo(300, 5000);  // beyond the end: held at the end
  // Read again, because scroll bars that appear for the larger content take room from the client
  // area.
  area = clientOf(box);
  EXPECT_EQ(content->Left(), -300);
  EXPECT_EQ(content->Top(), -(800 - area.bottom));
  EXPECT_EQ(box->ScrollY(), 800 - area.bottom);
  // The structure's size must be set before the call, and SIF_POS asks for the position alone.
  SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(box->Handle(), SB_HORZ, &info);
  EXPECT_EQ(info.nPos, 300);
  SendMessageW(box->Handle(), WM_HSCROLL, SB_LINEUP, 0);
  // One line is 16 pixels: scrolling up from 300 leaves 284.
  EXPECT_EQ(content->Left(), -284);
}

TEST(RadioButton, OneOfTheButtonsBesideItIsChecked) {
  TForm form(nullptr);
  auto* first = new TRadioButton(&form);
  first->SetParent(&form);
  auto* second = new TRadioButton(&form);
  second->SetParent(&form);
  // Checked before the form is shown, so the state has to reach the window once that exists.
  first->SetChecked(true);
  form.Show();
  EXPECT_EQ(SendMessageW(first->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  int clicks = 0;
  second->OnClick = [&](TObject*) { ++clicks; };
  SendMessageW(second->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(second->Checked());
  // Nothing unchecks the first button directly; sharing a parent with the second is what links
  // them.
  EXPECT_FALSE(first->Checked());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(SendMessageW(first->Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST(ModalForm, RunsUntilAResultAndDisablesTheOtherWindows) {
  TForm owner(nullptr);
  owner.Show();
  TForm dialog(nullptr);
  auto* ok = new TButton(&dialog);
  ok->SetParent(&dialog);
  bool ownerDisabled = false;
  ok->OnClick = [&](TObject*) {
    // Has to be read inside the handler, while ShowModal is running: the owner is enabled again by
    // the time it returns.
    ownerDisabled = !IsWindowEnabled(owner.Handle());
    dialog.SetModalResult(mrOk);
  };
  // The button needs a window before a message can be posted to it. The click is posted, not sent,
  // so it waits in the queue until the modal loop runs; sent, it would call the handler before the
  // form is modal.
  dialog.HandleNeeded();
  PostMessageW(ok->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
  EXPECT_FALSE(IsWindowVisible(dialog.Handle()));
  // Closing it is Cancel, and the form stays.
  PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0);
  // The same form is shown a second time, so the mrOk from the first run must not linger.
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

}  // namespace
