// The standard controls on a form: classes, font, clicks, text, tab order,
// the keys of the dialog manager, hints.
#include <gtest/gtest.h>

// clang-format off
#include <windows.h>  // before the headers that build on it
#include <commctrl.h>
// clang-format on

#include <string>
#include <vector>

#include "Forms.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "TextFitSupport.h"
#include "WinTestSupport.h"

namespace {

// What the form shows, beyond its controls' captions.
const char kTexts[] = "「Tolp」スクリーンセーバーの設定間隔(秒)：グループチェックラベル inner outer Ok Cancel";

// A form with a group box holding a check box and an edit, another edit,
// an OK (default) and a Cancel button.
class ControlsOnAForm : public ::testing::Test {
protected:
  // Creation order counts here: it gives the first tab order that the tests below start from, on
  // the form and again within the box. The destructor deletes only the form, which was passed to
  // each control as its owner.
  ControlsOnAForm() : form(new TForm(nullptr)) {
    form->SetBorderStyle(bsDialog);
    form->SetBounds(100, 100, 300, 200);
    form->Font()->SetName("ＭＳ Ｐゴシック");
    form->Font()->SetCharset(SHIFTJIS_CHARSET);
    // A negative height asks for the character height without internal leading, so the metrics
    // test expects 12 as tmHeight - tmInternalLeading.
    form->Font()->SetHeight(-12);
    form->Font()->SetPitch(fpVariable);
    form->Font()->SetCoveredText(kTexts);
    box = make<TGroupBox>(form, 8, 8, 200, 80, "グループ");
    check = make<TCheckBox>(box, 10, 20, 150, 17, "チェック");
    inner = make<TEdit>(box, 10, 45, 100, 20, "inner");
    outer = make<TEdit>(form, 8, 100, 100, 20, "outer");
    ok = make<TButton>(form, 120, 140, 70, 21, "Ok");
    ok->SetDefault(true);
    cancel = make<TButton>(form, 200, 140, 70, 21, "Cancel");
    label = make<TLabel>(form, 220, 100, 60, 12, "ラベル");
    ok->OnClick = [this](TObject* sender) { clicks.push_back(sender == ok ? "ok" : "?"); };
    cancel->OnClick = [this](TObject*) { clicks.push_back("cancel"); };
    check->OnClick = [this](TObject*) { clicks.push_back("check"); };
  }
  ~ControlsOnAForm() override { delete form; }

  // The form is each control's owner whatever its parent is; the parent sets the origin, so the
  // check box's 10, 20 count from the group box's corner.
  template <class T>
  T* make(TWinControl* parent, int left, int top, int width, int height, const char* caption) {
    T* control = new T(form);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    control->SetCaption(caption);
    return control;
  }

  void showAndActivate() {
    form->Show();
    pumpMessages();
  }

  // A key pressed while `target` has the focus, through the application's loop.
  void pressKey(WORD key) {
    HWND focus = GetFocus();
    // Posted and not sent: a sent message goes straight to the window procedure and passes by the
    // loop that turns Tab, Enter and Escape into dialog actions. In the key-up's lParam, bits 30
    // and 31 mark a key that was down and is now released; the low 1 is the repeat count.
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, 0xC0000001);
    pumpMessages();
  }

  TForm* form;
  TGroupBox* box;
  TCheckBox* check;
  TEdit* inner;
  TEdit* outer;
  TButton* ok;
  TButton* cancel;
  TLabel* label;
  std::vector<std::string> clicks;
};

std::wstring classOf(HWND window) {
  wchar_t name[64];
  GetClassNameW(window, name, 64);
  return name;
}

TEST_F(ControlsOnAForm, EachIsAWindowOfTheSystemsClassWithTheFormsFont) {
  struct Case {
    TWinControl* control;
    const wchar_t* className;
    LONG_PTR style;
  };
  const Case cases[] = {
      {box, L"TGroupBox", BS_GROUPBOX},
      {check, L"TCheckBox", BS_AUTOCHECKBOX | WS_TABSTOP},
      {inner, L"TEdit", ES_AUTOHSCROLL | WS_TABSTOP},
      {ok, L"TButton", BS_DEFPUSHBUTTON | WS_TABSTOP},
      {cancel, L"TButton", WS_TABSTOP},
      {label, L"TLabel", SS_LEFTNOWORDWRAP},
  };
  HFONT font = form->Font()->Handle();
  for (const Case& c : cases) {
    HWND window = c.control->Handle();
    EXPECT_EQ(classOf(window), c.className);
    // Only the listed bits are compared, so further styles don't matter. A plain push button's
    // type is 0 and can't show up in such a mask, hence the separate check after the loop that
    // Cancel lacks BS_DEFPUSHBUTTON.
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & c.style, c.style) << classOf(window).size();
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), font);
  }
  EXPECT_EQ(GetWindowLongPtrW(cancel->Handle(), GWL_STYLE) & BS_DEFPUSHBUTTON, 0);
  EXPECT_EQ(GetParent(check->Handle()), box->Handle());
  RECT r;
  GetWindowRect(check->Handle(), &r);
  // GetWindowRect gives screen coordinates. Passing the RECT as two points turns both corners into
  // the box's client coordinates, in which the bounds were set.
  MapWindowPoints(nullptr, box->Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right - r.left, 150);
}

TEST_F(ControlsOnAForm, TheFontIsAJapaneseFaceWithGlyphsForTheTexts) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, form->Font()->Handle());
  TEXTMETRICW metrics;
  GetTextMetricsW(dc, &metrics);
  EXPECT_EQ(metrics.tmCharSet, SHIFTJIS_CHARSET);
  EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 12);
  // The flag's name is the reverse of its meaning: TMPF_FIXED_PITCH is set for a variable-pitch
  // font.
  EXPECT_NE(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0) << "a proportional face";
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(charactersWithoutGlyph(form->Font()->Handle(), Utf8ToWide(kTexts)), L"");
  showAndActivate();
  EXPECT_EQ(textsWithoutGlyphs(form->Handle()), std::vector<std::string>{});
}

TEST_F(ControlsOnAForm, TextTravelsBothWaysInUtf8) {
  inner->SetText("設定.tolp");
  wchar_t text[32];
  GetWindowTextW(inner->Handle(), text, 32);
  EXPECT_STREQ(text, L"設定.tolp");
  SetWindowTextW(inner->Handle(), L"Ｃ:\\シーン;b");
  EXPECT_EQ(inner->Text(), "Ｃ:\\シーン;b");
  EXPECT_EQ(label->Caption(), "ラベル");
}

TEST_F(ControlsOnAForm, EditsHaveNoLengthLimit) {
  std::string longText(40000, 'x');
  outer->SetText(longText);
  EXPECT_EQ(outer->Text().size(), longText.size());
}

TEST_F(ControlsOnAForm, ClicksReachOnClickAndTheCheckBoxKeepsItsState) {
  SendMessageW(ok->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
  clicks.clear();
  // The check box sits in the group box: its notification goes there first.
  SendMessageW(check->Handle(), BM_CLICK, 0, 0);
  EXPECT_TRUE(check->Checked());
  SendMessageW(check->Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(check->Checked());
  EXPECT_EQ(clicks, (std::vector<std::string>{"check", "check"}));
  clicks.clear();
  check->SetChecked(true);
  // No change, so no click: the box is already checked by the line above, which alone adds the one
  // "check".
  check->SetChecked(true);
  EXPECT_EQ(SendMessageW(check->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(clicks, (std::vector<std::string>{"check"})) << "OnClick once, on the change";
}

TEST_F(ControlsOnAForm, CheckedStateAndEnabledStateAreKeptBeforeTheWindowExists) {
  TCheckBox* early = new TCheckBox(form);
  early->SetChecked(true);
  early->SetEnabled(false);
  // Until now there was no parent and thus no window; the state is kept in the object and must
  // reach the window once there is one.
  early->SetParent(form);
  EXPECT_EQ(SendMessageW(early->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_FALSE(IsWindowEnabled(early->Handle()));
  early->SetEnabled(true);
  EXPECT_TRUE(IsWindowEnabled(early->Handle()));
  EXPECT_TRUE(early->Enabled());
}

TEST_F(ControlsOnAForm, TabOrderIsTheOrderOfTheWindowsThatTabFollows) {
  // Creation order so far: box, outer, ok, cancel, label on the form.
  EXPECT_EQ(box->TabOrder(), 0);
  EXPECT_EQ(outer->TabOrder(), 1);
  cancel->SetTabOrder(1);
  EXPECT_EQ(cancel->TabOrder(), 1);
  EXPECT_EQ(outer->TabOrder(), 2);
  inner->SetTabOrder(0);
  EXPECT_EQ(check->TabOrder(), 1);
  // Five controls share the form, so 99 becomes the last place, 4. Before this call the order is
  // box, cancel, outer, ok, label; the label then moves up to 3, as it holds a place though Tab
  // skips it.
  ok->SetTabOrder(99);
  EXPECT_EQ(ok->TabOrder(), 4) << "put last";

  // The dialog manager walks the windows: into the box, then the form's.
  HWND window = form->Handle();
  std::vector<HWND> order;
  HWND item = GetNextDlgTabItem(window, nullptr, FALSE);
  // Five windows take Tab; the sixth step shows that the walk wraps round to the first. The box
  // and the label don't appear, not being tab stops.
  for (int i = 0; i < 6 && item != nullptr; ++i) {
    order.push_back(item);
    item = GetNextDlgTabItem(window, item, FALSE);
  }
  std::vector<HWND> expected{inner->Handle(), check->Handle(), cancel->Handle(),
                             outer->Handle(), ok->Handle(),    inner->Handle()};
  EXPECT_EQ(order, expected);
}

TEST_F(ControlsOnAForm, ActivationFocusesTheFirstControlInTabOrderAndTabMovesOn) {
  showAndActivate();
  // The group box comes first but takes no focus itself, so the first control within it gets it.
  EXPECT_EQ(GetFocus(), check->Handle());
  pressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), inner->Handle());
  pressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), outer->Handle());
}

TEST_F(ControlsOnAForm, EnterPressesTheDefaultButtonUnlessAnotherButtonHasTheFocus) {
  showAndActivate();
  struct Case {
    TWinControl* focus;
    const char* pressed;
  };
  // Enter goes to the default button from an edit or the check box; a focused button answers for
  // itself, as the last row shows.
  const Case cases[] = {{inner, "ok"}, {check, "ok"}, {outer, "ok"}, {ok, "ok"}, {cancel, "cancel"}};
  for (const Case& c : cases) {
    clicks.clear();
    SetFocus(c.focus->Handle());
    pressKey(VK_RETURN);
    EXPECT_EQ(clicks, (std::vector<std::string>{c.pressed})) << classOf(c.focus->Handle()).size();
  }
  clicks.clear();
  SetFocus(outer->Handle());
  pressKey(VK_ESCAPE);
  EXPECT_TRUE(clicks.empty()) << "no button answers Escape";
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  cancel->SetCancel(true);
  pressKey(VK_ESCAPE);
  EXPECT_EQ(clicks, (std::vector<std::string>{"cancel"})) << "the Cancel button answers Escape";
  clicks.clear();
  ok->SetEnabled(false);
  pressKey(VK_RETURN);
  EXPECT_TRUE(clicks.empty()) << "a disabled default button";
}

TEST_F(ControlsOnAForm, HintsBecomeToolsOfTheFormsTooltipEnabledOrNot) {
  check->SetHint("ヒントです。");
  check->SetShowHint(true);
  outer->SetHint("no ShowHint, no tooltip");
  form->HandleNeeded();
  HWND tips = form->HintWindow(false);
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(classOf(tips), TOOLTIPS_CLASSW);
  // A disabled window gets no mouse messages; they go to its parent. The second tool, registered
  // with the form's window, keeps the hint working then.
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 2) << "its own window, and its place on the form";
  wchar_t text[64] = L"";
  TOOLINFOW tool{};
  // This size leaves out the structure's last member, so common controls version 5 accepts it as
  // well as version 6.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = check->Handle();
  tool.uId = reinterpret_cast<UINT_PTR>(check->Handle());
  tool.lpszText = text;
  SendMessageW(tips, TTM_GETTEXTW, ARRAYSIZE(text), reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, L"ヒントです。");
  // The tooltip finds a tool by hwnd and uId together. Clearing the text first keeps the second
  // check from passing on what the first call left.
  text[0] = 0;
  tool.hwnd = form->Handle();
  SendMessageW(tips, TTM_GETTEXTW, ARRAYSIZE(text), reinterpret_cast<LPARAM>(&tool));
  EXPECT_STREQ(text, L"ヒントです。");
  check->SetShowHint(false);
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 0);
}

}  // namespace
