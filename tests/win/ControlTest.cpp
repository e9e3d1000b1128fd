// Windowed controls: windows, bounds, painting, mouse slots, palette messages.
#include <gtest/gtest.h>

#include <vector>

#include "Controls.h"
#include "Forms.h"
#include "SysUtils.h"
#include "WinTestSupport.h"

namespace {

// Drives real windows and checks that the control's properties, slots and canvas agree with what
// Windows reports. A probe control inside a parent control counts its paints and palette queries
// and records the mouse events its slots receive. The tests change properties or send messages,
// then compare those records or the window's actual state with the expected values. The fixture
// clears the mouse record after its first message pump, so each test starts from an empty one.
struct MouseRecord {
  char kind;  // 'D'own, 'M'ove, 'U'p
  TMouseButton button;
  TShiftState shift;
  int x;
  int y;
};

class ProbeControl : public TCustomControl {
public:
  explicit ProbeControl(TComponent* owner) : TCustomControl(owner) {
    OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
      EXPECT_EQ(sender, this);
      // Thrown before the push, so a failing press leaves no record.
      if (failOnMouseDown) throw Exception("Pointer failed");
      mouse.push_back({'D', button, shift, x, y});
    };
    OnMouseMove = [this](TObject*, TShiftState shift, int x, int y) {
      // A move has no button; mbLeft only fills the field, and the comparison skips it for 'M'.
      mouse.push_back({'M', mbLeft, shift, x, y});
    };
    OnMouseUp = [this](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
      mouse.push_back({'U', button, shift, x, y});
    };
  }
  ~ProbeControl() override {
    if (deleted != nullptr) *deleted = true;
  }

  HPALETTE GetPalette() override {
    // Counted even when the palette is null, so a test can tell "asked, but had none" from "never
    // asked".
    ++paletteQueries;
    return palette;
  }

  int paints = 0;
  DWORD paintDCType = 0;
  std::vector<MouseRecord> mouse;
  bool failOnMouseDown = false;
  HPALETTE palette = nullptr;
  int paletteQueries = 0;
  // Points at a flag outside the control, because the control's own fields can't be read once it
  // is gone.
  bool* deleted = nullptr;

protected:
  void Paint() override {
    ++paints;
    // The type has to be read here, while painting, since the canvas has no handle afterwards.
    paintDCType = GetObjectType(Canvas()->Handle());
  }
};

// A borderless top-level control at (0, 0), 200 x 150, with a probe at
// (10, 20), 100 x 50.
class WindowedControl : public ::testing::Test {
protected:
  WindowedControl() : form(new TWinControl(nullptr)), probe(new ProbeControl(form)) {
    form->SetBounds(0, 0, 200, 150);
    probe->SetParent(form);
    probe->SetBounds(10, 20, 100, 50);
    form->HandleNeeded();
    pumpMessages();
    // Windows may send a mouse move of its own when a window appears under the pointer; such
    // records must not count in a test.
    probe->mouse.clear();
  }
  ~WindowedControl() override { delete form; }

  RECT rectInParent() {
    RECT r;
    GetWindowRect(probe->Handle(), &r);
    // GetWindowRect gives screen coordinates. Passing 2 points converts both corners of the RECT
    // to the parent's client area.
    MapWindowPoints(nullptr, form->Handle(), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  TWinControl* form;
  ProbeControl* probe;
};

TEST_F(WindowedControl, ChildWindowIsMadeInTheParentsWindowWithItsBounds) {
  ASSERT_TRUE(probe->HandleAllocated());
  EXPECT_EQ(GetParent(probe->Handle()), form->Handle());
  wchar_t className[64];
  GetClassNameW(probe->Handle(), className, 64);
  EXPECT_STREQ(className, L"TCustomControl");
  RECT r = rectInParent();
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 110);
  EXPECT_EQ(r.bottom, 70);
}

TEST_F(WindowedControl, BoundsAndWindowFollowEachOther) {
  probe->SetBounds(30, 40, 60, 25);
  RECT r = rectInParent();
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.bottom, 65);
  // This goes past the control straight to the window, so the properties below match only if the
  // control takes its bounds from the window's messages.
  MoveWindow(probe->Handle(), 5, 6, 70, 35, FALSE);
  EXPECT_EQ(probe->Left(), 5);
  EXPECT_EQ(probe->Top(), 6);
  EXPECT_EQ(probe->Width(), 70);
  EXPECT_EQ(probe->Height(), 35);
  probe->SetWidth(44);
  EXPECT_EQ(rectInParent().right, 5 + 44);
}

TEST_F(WindowedControl, ShowingNeedsEveryParentVisible) {
  EXPECT_TRUE(probe->Showing());
  form->SetVisible(false);
  EXPECT_TRUE(probe->Visible());
  EXPECT_FALSE(probe->Showing());
  form->SetVisible(true);
  EXPECT_TRUE(probe->Showing());
  probe->SetVisible(false);
  EXPECT_FALSE(probe->Showing());
}

TEST_F(WindowedControl, PaintDrawsOnTheCanvasOfThePaintDeviceContext) {
  probe->paints = 0;
  probe->Invalidate();
  // Sends WM_PAINT at once if any part is invalid, without waiting for the queue, which is why
  // exactly one paint is expected.
  UpdateWindow(probe->Handle());
  EXPECT_EQ(probe->paints, 1);
  EXPECT_EQ(probe->paintDCType, static_cast<DWORD>(OBJ_DC));
  EXPECT_FALSE(probe->Canvas()->HandleAllocated()) << "the paint DC is not kept";
}

TEST_F(WindowedControl, CanvasOutsidePaintIsGivenBackAfterTheNextMessage) {
  HDC dc = probe->Canvas()->Handle();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(WindowFromDC(dc), probe->Handle());
  EXPECT_EQ(probe->Canvas()->Handle(), dc) << "kept while no message comes";
  // WM_NULL asks for nothing itself, so the release comes from handling a message at all.
  SendMessageW(probe->Handle(), WM_NULL, 0, 0);
  EXPECT_FALSE(probe->Canvas()->HandleAllocated());
}

TEST_F(WindowedControl, MouseMessagesReachTheSlots) {
  struct Case {
    UINT message;
    WPARAM keys;
    int x;
    int y;
    MouseRecord expected;
  };
  // The shift set follows the key mask in wParam, which on a release no longer holds the released
  // button: WM_RBUTTONUP with MK_LBUTTON gives {ssLeft}. A double click arrives as an ordinary
  // press with ssDouble added.
  const Case cases[] = {
      {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 10, 20, {'D', mbLeft, {ssShift, ssLeft}, 10, 20}},
      {WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, 0, 49, {'D', mbRight, {ssCtrl, ssRight}, 0, 49}},
      {WM_MBUTTONDOWN, MK_MBUTTON, 99, 1, {'D', mbMiddle, {ssMiddle}, 99, 1}},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, 1, 2, {'D', mbLeft, {ssLeft, ssDouble}, 1, 2}},
      {WM_MOUSEMOVE, MK_LBUTTON, 3, 4, {'M', mbLeft, {ssLeft}, 3, 4}},
      {WM_LBUTTONUP, 0, -5, -7, {'U', mbLeft, {}, -5, -7}},  // captured pointer left the window
      {WM_RBUTTONUP, MK_LBUTTON, 50, 25, {'U', mbRight, {ssLeft}, 50, 25}},
      {WM_MBUTTONUP, 0, 7, 8, {'U', mbMiddle, {}, 7, 8}},
  };
  for (const Case& c : cases) {
    probe->mouse.clear();
    // MAKELPARAM keeps 16 bits of each coordinate, so -5 travels as 0xFFFB and comes back as -5
    // only if the control reads it as signed.
    PostMessageW(probe->Handle(), c.message, c.keys, MAKELPARAM(c.x, c.y));
    pumpMessages();
    ASSERT_EQ(probe->mouse.size(), 1u) << "message " << c.message;
    const MouseRecord& got = probe->mouse[0];
    EXPECT_EQ(got.kind, c.expected.kind) << "message " << c.message;
    if (got.kind != 'M') {
      EXPECT_EQ(got.button, c.expected.button) << "message " << c.message;
    }
    EXPECT_EQ(got.shift, c.expected.shift) << "message " << c.message;
    EXPECT_EQ(got.x, c.expected.x) << "message " << c.message;
    EXPECT_EQ(got.y, c.expected.y) << "message " << c.message;
  }
}

TEST_F(WindowedControl, ExceptionInAHandlerGoesToTheExceptionDisplay) {
  MessageBoxCatcher boxes;
  probe->failOnMouseDown = true;
  SendMessageW(probe->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  ASSERT_EQ(boxes.calls.size(), 1u);
  // The display adds the full stop; the exception's text has none.
  EXPECT_EQ(boxes.calls[0].text, "Pointer failed.");
  EXPECT_EQ(boxes.calls[0].flags, static_cast<UINT>(MB_OK | MB_ICONSTOP));
}

TEST_F(WindowedControl, PaletteMessagesRealiseThePaletteOfGetPalette) {
  probe->paletteQueries = 0;
  // The message goes to the parent but the probe is asked, so the parent passes it on and returns
  // the child's answer.
  EXPECT_EQ(SendMessageW(form->Handle(), WM_QUERYNEWPALETTE, 0, 0), FALSE) << "no palette yet";
  EXPECT_EQ(probe->paletteQueries, 1);

  // LOGPALETTE has room for one entry only; `more` follows it directly in memory and supplies the
  // second of the 2 entries announced in the header.
  struct {
    LOGPALETTE header;
    PALETTEENTRY more[1];
  } logPalette{{0x300, 2, {{0xFF, 0, 0, PC_NOCOLLAPSE}}}, {{0, 0, 0xFF, PC_NOCOLLAPSE}}};
  probe->palette = CreatePalette(&logPalette.header);
  probe->paletteQueries = 0;
  EXPECT_EQ(SendMessageW(form->Handle(), WM_QUERYNEWPALETTE, 0, 0), TRUE);
  EXPECT_EQ(probe->paletteQueries, 1);

  probe->paletteQueries = 0;
  // wParam names the window that realised its palette. A control that answered its own change by
  // realising again could keep setting off further changes.
  SendMessageW(form->Handle(), WM_PALETTECHANGED, reinterpret_cast<WPARAM>(probe->Handle()), 0);
  EXPECT_EQ(probe->paletteQueries, 0) << "its own realisation is no news";
  SendMessageW(form->Handle(), WM_PALETTECHANGED, reinterpret_cast<WPARAM>(Application->Handle()), 0);
  EXPECT_EQ(probe->paletteQueries, 1);
  DeleteObject(probe->palette);
}

TEST_F(WindowedControl, ParentDeletesItsControlsAndTheirWindows) {
  bool deleted = false;
  probe->deleted = &deleted;
  // Both handles are fetched before the delete, as the controls can't be asked for them later.
  HWND probeWindow = probe->Handle();
  HWND formWindow = form->Handle();
  delete form;
  // The fixture's destructor deletes `form` too; null makes that second delete do nothing.
  form = nullptr;
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(IsWindow(probeWindow));
  EXPECT_FALSE(IsWindow(formWindow));
}

}  // namespace
