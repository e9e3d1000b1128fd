// The application object: hidden window, message loop, idle event and the
// exception display; the message-box hook.
#include <gtest/gtest.h>

#include "Forms.h"
#include "SysUtils.h"
#include "WinTestSupport.h"

namespace {

class ApplicationLoop : public ::testing::Test {
protected:
  ~ApplicationLoop() override { Application->OnIdle = nullptr; }
};

TEST(ApplicationObject, HasAHiddenTopLevelWindowAndTheProgramNameAsTitle) {
  Application->Initialize();
  HWND window = Application->Handle();
  ASSERT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window));
  EXPECT_EQ(GetParent(window), nullptr);
  EXPECT_EQ(Application->Title(), "vcl_tests");
}

TEST_F(ApplicationLoop, IdleEventRunsAgainAtOnceWhileDoneIsCleared) {
  int calls = 0;
  Application->OnIdle = [&](TObject* Sender, bool& Done) {
    EXPECT_EQ(Sender, Application);
    EXPECT_TRUE(Done);
    Done = false;
    if (++calls == 50) Application->Terminate();
  };
  Application->Run();
  EXPECT_EQ(calls, 50);
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(ApplicationLoop, IdleEventLeavingDoneSetWaitsForTheNextMessage) {
  int calls = 0;
  Application->OnIdle = [&](TObject*, bool&) { ++calls; };
  UINT_PTR timer = SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR, DWORD) { Application->Terminate(); });
  Application->Run();
  KillTimer(nullptr, timer);
  // A loop that did not wait would have called it thousands of times.
  EXPECT_GE(calls, 1);
  EXPECT_LE(calls, 5);
}

// Without an idle event HandleMessage waits for the next message itself and
// handles it before it returns; WM_QUIT taken that way still ends the loop.
TEST_F(ApplicationLoop, WithoutAnIdleEventHandleMessageWaitsForAndHandlesTheNextMessage) {
  static int ticks;
  ticks = 0;
  UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) { ++ticks; });
  // Messages left by earlier tests may come first, each handled by one call.
  int calls = 0;
  const DWORD start = GetTickCount();
  while (ticks == 0 && GetTickCount() - start < 5000) {
    Application->HandleMessage();
    ++calls;
  }
  KillTimer(nullptr, timer);
  EXPECT_EQ(ticks, 1);
  // A call that did not wait would have come round thousands of times.
  EXPECT_LE(calls, 20);

  PostQuitMessage(0);
  Application->HandleMessage();
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(ApplicationLoop, ExceptionOfTheIdleEventIsShownAndTheLoopGoesOn) {
  MessageBoxCatcher boxes;
  int calls = 0;
  Application->OnIdle = [&](TObject*, bool& Done) {
    Done = false;
    if (++calls == 1) throw Exception("Idle went wrong");
    Application->Terminate();
  };
  Application->Run();
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(boxes.calls.size(), 1u);
  EXPECT_EQ(boxes.calls[0].text, "Idle went wrong.");
  EXPECT_EQ(boxes.calls[0].caption, Application->Title());
  EXPECT_EQ(boxes.calls[0].flags, static_cast<UINT>(MB_OK | MB_ICONSTOP));
}

TEST(ApplicationObject, ExceptionTextEndsWithAFullStop) {
  struct Case {
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"Not a number", "Not a number."},
      {"Done.", "Done."},
      {"Really?", "Really?"},
      {"Stop!", "Stop!"},
      {"", ""},
  };
  for (const Case& c : cases) {
    MessageBoxCatcher boxes;
    Application->ShowException(Exception(c.message));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, c.shown) << c.message;
  }
}

TEST(MessageBoxHook, AnswersInsteadOfTheUserAndCanBeRemoved) {
  MessageBoxCatcher outer;
  {
    MessageBoxCatcher inner;
    EXPECT_EQ(ShowMessageBox(nullptr, "テキスト", "Caption", MB_OKCANCEL), IDOK);
    ASSERT_EQ(inner.calls.size(), 1u);
    EXPECT_EQ(inner.calls[0].text, "テキスト");
    EXPECT_EQ(inner.calls[0].caption, "Caption");
    EXPECT_EQ(inner.calls[0].flags, static_cast<UINT>(MB_OKCANCEL));
  }
  ShowMessageBox(nullptr, "again", "", MB_OK);
  EXPECT_EQ(outer.calls.size(), 1u) << "the previous hook is back";
}

}  // namespace
