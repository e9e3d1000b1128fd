// Forms: frame styles, client size, closing, state, keyboard, the main form.
#include <gtest/gtest.h>

// clang-format off
#include <windows.h>  // before the headers that build on it
#include <imm.h>
// clang-format on

#include <memory>
#include <string>
#include <vector>

#include "Forms.h"
#include "SysUtils.h"
#include "WinTestSupport.h"

namespace {

// Drives TForm through its setters and through window messages, then compares what Windows holds
// for the real handle (styles, rectangles, text, visibility) with what the form itself reports.
// Setters called before Handle() check the window as it is first made; setters called after it
// check that a live window follows. Sent messages are handled before the call returns, while
// posted ones wait for pumpMessages() or Application->Run(). Application is shared between the
// tests, so those that create a main form delete it again before they end.
LONG_PTR styleOf(HWND window) {
  return GetWindowLongPtrW(window, GWL_STYLE);
}

LONG_PTR exStyleOf(HWND window) {
  return GetWindowLongPtrW(window, GWL_EXSTYLE);
}

// Each row gives bits that must be set and bits that must be clear; bits in neither mask are not
// checked. The second bsDialog row asks for minimise and maximise icons and still expects neither
// box, so the border style outranks the icon set.
TEST(Form, BorderStyleAndIconsGiveTheFrame) {
  struct Case {
    TFormBorderStyle border;
    TBorderIcons icons;
    LONG_PTR styleOn;
    LONG_PTR styleOff;
    // A mask of 0 checks nothing, since 0 & 0 == 0 holds for whatever extended style the window
    // has.
    LONG_PTR exStyleOn;
  };
  const Case cases[] = {
      {bsNone, {biSystemMenu}, WS_POPUP, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0},
      {bsDialog,
       {biSystemMenu},
       WS_CAPTION | WS_SYSMENU,
       WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
       WS_EX_DLGMODALFRAME},
      {bsDialog,
       {biSystemMenu, biMinimize, biMaximize},
       WS_CAPTION | WS_SYSMENU,
       WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
       WS_EX_DLGMODALFRAME},
      {bsSizeable,
       {biSystemMenu, biMinimize, biMaximize},
       WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
       WS_POPUP,
       0},
      {bsSingle, {}, WS_CAPTION, WS_THICKFRAME | WS_SYSMENU, 0},
      {bsToolWindow, {biSystemMenu}, WS_CAPTION | WS_SYSMENU, WS_MINIMIZEBOX, WS_EX_TOOLWINDOW},
  };
  for (const Case& c : cases) {
    TForm form(nullptr);
    form.SetBorderStyle(c.border);
    form.SetBorderIcons(c.icons);
    HWND window = form.Handle();
    EXPECT_EQ(styleOf(window) & c.styleOn, c.styleOn) << "border " << int(c.border);
    EXPECT_EQ(styleOf(window) & c.styleOff, 0) << "border " << int(c.border);
    EXPECT_EQ(exStyleOf(window) & c.exStyleOn, c.exStyleOn) << "border " << int(c.border);
    // The form has no owner object, yet its window must still be owned by the application's
    // window.
    EXPECT_EQ(GetWindow(window, GW_OWNER), Application->Handle());
  }
}

TEST(Form, StayOnTopAndFrameChangesReachTheWindow) {
  // Here the style is set before the window exists, so it has to be part of the window's creation;
  // the second form gets it afterwards.
  TForm described(nullptr);
  described.SetFormStyle(fsStayOnTop);
  EXPECT_NE(exStyleOf(described.Handle()) & WS_EX_TOPMOST, 0);

  TForm form(nullptr);
  HWND window = form.Handle();
  EXPECT_EQ(exStyleOf(window) & WS_EX_TOPMOST, 0);
  form.SetFormStyle(fsStayOnTop);
  EXPECT_NE(exStyleOf(window) & WS_EX_TOPMOST, 0);
  // The handle read earlier is used again below, so the frame has to change on the same window: a
  // destroyed handle would report style 0 and fail the WS_POPUP check.
  form.SetBorderStyle(bsNone);
  EXPECT_EQ(styleOf(window) & WS_CAPTION, 0);
  EXPECT_NE(styleOf(window) & WS_POPUP, 0);
  EXPECT_NE(exStyleOf(window) & WS_EX_TOPMOST, 0) << "still on top";
}

TEST(Form, ClientSizeSizesTheWindowAroundIt) {
  // Both orders must give the same size: client size set before the window exists, and set on a
  // window that is already there.
  for (bool windowFirst : {false, true}) {
    TForm form(nullptr);
    form.SetBorderStyle(bsDialog);
    form.SetBorderIcons({biSystemMenu});
    if (windowFirst) form.HandleNeeded();
    form.SetClientWidth(326);
    form.SetClientHeight(384);
    // GetClientRect always gives left and top as 0, so right and bottom are the client width and
    // height.
    RECT client;
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, 326) << windowFirst;
    EXPECT_EQ(client.bottom, 384) << windowFirst;
    EXPECT_EQ(form.ClientWidth(), 326);
    EXPECT_EQ(form.ClientHeight(), 384);
    EXPECT_GT(form.Width(), 326);
    EXPECT_GT(form.Height(), 384 + 10) << "a title bar";
  }
}

TEST(Form, CaptionIsTheWindowTextInUtf16) {
  TForm form(nullptr);
  form.SetCaption("「Tolp」の設定");
  wchar_t text[64];
  GetWindowTextW(form.Handle(), text, 64);
  EXPECT_STREQ(text, L"「Tolp」の設定");
  // The text now changes from the window's side, so Caption() has to follow the window and not
  // just repeat the last SetCaption.
  SetWindowTextW(form.Handle(), L"変更");
  EXPECT_EQ(form.Caption(), "変更");
}

TEST(Form, ShowAppliesWindowStateAndCentringOnTheScreen) {
  TForm centred(nullptr);
  centred.SetBounds(0, 0, 300, 200);
  centred.SetPosition(poScreenCenter);
  centred.Show();
  EXPECT_TRUE(IsWindowVisible(centred.Handle()));
  // Centring replaces the position from SetBounds but keeps the size: on a screen 1280 wide, left
  // becomes (1280 - 300) / 2 = 490.
  EXPECT_EQ(centred.Left(), (Screen->Width() - 300) / 2);
  EXPECT_EQ(centred.Top(), (Screen->Height() - 200) / 2);

  TForm maximised(nullptr);
  maximised.SetBorderStyle(bsNone);
  maximised.SetBounds(10, 10, 100, 100);
  int resizes = 0;
  maximised.OnResize = [&](TObject*) { ++resizes; };
  maximised.SetWindowState(wsMaximized);
  maximised.Show();
  pumpMessages();
  EXPECT_TRUE(IsZoomed(maximised.Handle()));
  EXPECT_EQ(maximised.Width(), Screen->Width());
  EXPECT_EQ(maximised.Height(), Screen->Height());
  // Only a lower bound, as showing and maximising may each report a resize.
  EXPECT_GE(resizes, 1);
  maximised.SetWindowState(wsNormal);
  EXPECT_FALSE(IsZoomed(maximised.Handle()));
  // Leaving the maximised state brings back the bounds set before it, here the width of 100.
  EXPECT_EQ(maximised.Width(), 100);
  ShowWindow(maximised.Handle(), SW_MAXIMIZE);
  EXPECT_EQ(maximised.WindowState(), wsMaximized) << "follows the window";
}

TEST(Form, ImeModeDisableTakesTheInputContextAway) {
  TForm form(nullptr);
  form.SetImeMode(imDisable);
  HWND window = form.Handle();
  EXPECT_EQ(ImmGetContext(window), nullptr);
  form.SetImeMode(imDontCare);
  // Each context obtained from ImmGetContext has to be given back with ImmReleaseContext for the
  // same window.
  HIMC context = ImmGetContext(window);
  EXPECT_NE(context, nullptr);
  ImmReleaseContext(window, context);
}

TEST(Form, CursorIsSetOverTheClientArea) {
  TForm form(nullptr);
  form.SetCursor(crNo);
  HWND window = form.Handle();
  EXPECT_EQ(SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            TRUE);
  // LoadCursorW with a null instance returns the shared system cursor, so handles can be compared
  // and must not be destroyed.
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_NO));
  form.SetCursor(crArrow);
  SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST(Form, KeepWithinMovesAndShrinksARectangleIntoTheArea) {
  struct Case {
    RECT rect;
    RECT expected;
  };
  const RECT area{0, 0, 1280, 960};  // a screen above a task bar
  // The second row traced: the rectangle is 900 x 700, its right edge is 1500 - 1280 = 220 too far
  // and its bottom 1200 - 960 = 240 too far, so it moves to 600 - 220 = 380 and 500 - 240 = 260
  // with its size kept. Only a side longer than the area is shortened.
  const Case cases[] = {
      {{100, 50, 1000, 750}, {100, 50, 1000, 750}},     // inside: as it was
      {{600, 500, 1500, 1200}, {380, 260, 1280, 960}},  // past the bottom right: moved back
      {{-40, -10, 400, 300}, {0, 0, 440, 310}},         // past the top left
      {{0, 0, 1800, 1400}, {0, 0, 1280, 960}},          // larger: the whole area
      {{200, 100, 2000, 400}, {0, 100, 1280, 400}},     // too wide only
  };
  for (const Case& c : cases) {
    const RECT kept = KeepWithin(c.rect, area);
    EXPECT_TRUE(EqualRect(&kept, &c.expected)) << c.rect.left << "," << c.rect.top << " gave " << kept.left
                                               << "," << kept.top << "," << kept.right << "," << kept.bottom;
  }
  // An area that does not start at 0,0 shows that its left and top count too: the 600 x 400
  // rectangle moves to 1280,40 and ends at 1880,440.
  const RECT offset{1280, 40, 2560, 1024};  // a second monitor, a bar at its top
  const RECT kept = KeepWithin({1000, 0, 1600, 400}, offset);
  const RECT expected{1280, 40, 1880, 440};
  EXPECT_TRUE(EqualRect(&kept, &expected));
}

TEST(Form, MainFormCenterCentresOverTheMainFormWithinTheWorkArea) {
  // The first form made by CreateForm becomes the main form, so one left over from another test
  // would take that place.
  ASSERT_EQ(Application->MainForm(), nullptr);
  TForm* main = nullptr;
  Application->CreateForm(main);
  const RECT work = WorkAreaOf(main->Handle());
  struct Case {
    POINT mainAt;
    POINT expected;  // of a 300 x 200 form over a 500 x 400 main form
  };
  // The offset is half the difference in size, (500 - 300) / 2 = 100 across and (400 - 200) / 2 =
  // 100 down. In the second row the main form hangs over the work area's corner, and the dialog
  // ends exactly on its right and bottom edges.
  const Case cases[] = {
      {{100, 150}, {200, 250}},
      {{work.right - 400, work.bottom - 300}, {work.right - 300, work.bottom - 200}},  // kept on the screen
  };
  for (const Case& c : cases) {
    main->SetBounds(c.mainAt.x, c.mainAt.y, 500, 400);
    main->Show();
    TForm dialog(nullptr);
    dialog.SetBorderStyle(bsDialog);
    dialog.SetBounds(0, 0, 300, 200);
    dialog.SetPosition(poMainFormCenter);
    dialog.Show();
    EXPECT_EQ(dialog.Left(), c.expected.x);
    EXPECT_EQ(dialog.Top(), c.expected.y);
  }
  // Without a main form on the screen: centred on the screen.
  main->Hide();
  TForm dialog(nullptr);
  dialog.SetBounds(0, 0, 300, 200);
  dialog.SetPosition(poMainFormCenter);
  dialog.Show();
  EXPECT_EQ(dialog.Left(), (Screen->Width() - 300) / 2);
  EXPECT_EQ(dialog.Top(), (Screen->Height() - 200) / 2);
  delete main;
}

TEST(Form, CloseAsksOnCloseAndHidesAFormThatIsNotTheMainForm) {
  struct Case {
    TCloseAction action;
    bool visibleAfter;
  };
  // The handler receives caHide as the proposed action and its change through the reference
  // decides the outcome. A minimised window still counts as visible to Windows, hence true for
  // caMinimize.
  for (Case c : {Case{caHide, false}, Case{caNone, true}, Case{caMinimize, true}}) {
    TForm form(nullptr);
    form.Show();
    int asked = 0;
    form.OnClose = [&](TObject* sender, TCloseAction& action) {
      EXPECT_EQ(sender, &form);
      EXPECT_EQ(action, caHide);
      action = c.action;
      ++asked;
    };
    // The title bar's close button.
    SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(IsWindow(form.Handle())) << "closing does not destroy";
    EXPECT_EQ(IsWindowVisible(form.Handle()) != FALSE, c.visibleAfter) << int(c.action);
    if (c.action == caMinimize) {
      EXPECT_TRUE(IsIconic(form.Handle()));
    }
  }
}

TEST(Form, ClosingTheMainFormEndsTheMessageLoop) {
  TForm* first = nullptr;
  TForm* second = nullptr;
  Application->CreateForm(first);
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm(), first);
  EXPECT_TRUE(first->HandleAllocated());
  EXPECT_EQ(first->Owner(), Application);
  EXPECT_FALSE(first->Visible());

  // Posted, not sent, so that the message waits in the queue until Run() has shown the form and
  // started its loop.
  PostMessageW(first->Handle(), WM_CLOSE, 0, 0);
  Application->Run();  // shows the main form, ends when it closes
  EXPECT_TRUE(Application->Terminated());
  // Closing the main form ends the loop without hiding the form, unlike the other forms above.
  EXPECT_TRUE(first->Visible());
  delete second;
  delete first;
  EXPECT_EQ(Application->MainForm(), nullptr);
}

// Calls DoCreate and DoDestroy itself, because the handlers are assigned only after the TForm
// constructor has run and they use log_, which is gone by the time the TForm destructor runs. The
// log is borrowed and must outlive the form.
class BuiltForm : public TForm {
public:
  BuiltForm(std::vector<std::string>& log, bool failOnCreate) : TForm(nullptr), log_(log) {
    OnCreate = [this, failOnCreate](TObject*) {
      log_.push_back("create");
      if (failOnCreate) throw Exception("Create failed");
    };
    OnDestroy = [this](TObject*) { log_.push_back("destroy"); };
    DoCreate();
    log_.push_back("constructor");
  }
  ~BuiltForm() override {
    DoDestroy();
    log_.push_back("destructor");
  }

private:
  std::vector<std::string>& log_;
};

TEST(Form, OnCreateRunsInTheConstructorAndItsErrorIsShown) {
  std::vector<std::string> log;
  MessageBoxCatcher boxes;
  delete new BuiltForm(log, false);
  EXPECT_EQ(log, (std::vector<std::string>{"create", "constructor", "destroy", "destructor"}));
  EXPECT_TRUE(boxes.calls.empty());
  log.clear();
  delete new BuiltForm(log, true);
  // The same four entries as without an error: "create" is logged before the throw, and DoCreate
  // does not pass the exception on, so the constructor completes and the destructor runs as usual.
  EXPECT_EQ(log, (std::vector<std::string>{"create", "constructor", "destroy", "destructor"}));
  ASSERT_EQ(boxes.calls.size(), 1u);
  // The shown text gains a full stop that the exception's message lacks.
  EXPECT_EQ(boxes.calls[0].text, "Create failed.");
}

TEST(Form, KeysReachTheKeyboardSlots) {
  TForm form(nullptr);
  std::vector<WORD> downs;
  std::vector<wchar_t> presses;
  form.OnKeyDown = [&](TObject*, WORD& key, TShiftState) { downs.push_back(key); };
  form.OnKeyPress = [&](TObject*, wchar_t& key) { presses.push_back(key); };
  HWND window = form.Handle();
  SendMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
  SendMessageW(window, WM_SYSKEYDOWN, VK_F10, 0);
  // Sent key messages bypass TranslateMessage, so the key-downs above produce no characters and
  // this is the only press recorded.
  SendMessageW(window, WM_CHAR, L'あ', 0);
  EXPECT_EQ(downs, (std::vector<WORD>{VK_SPACE, VK_F10}));
  EXPECT_EQ(presses, (std::vector<wchar_t>{L'あ'}));
}

TEST(Form, AReleasedFormDeletesItselfLater) {
  struct Probe : TForm {
    explicit Probe(bool* gone) : TForm(nullptr), gone_(gone) {}
    ~Probe() override { *gone_ = true; }
    bool* gone_;
  };
  bool gone = false;
  // Has to be on the heap, since Release() leads to the form deleting itself. The deletion waits
  // for the message loop, so the form is still usable right after the call.
  auto* form = new Probe(&gone);
  form->Release();
  EXPECT_FALSE(gone);
  pumpMessages();
  EXPECT_TRUE(gone);
}

}  // namespace
