// The timer component: OnTimer from the message loop while enabled.
#include <gtest/gtest.h>

#include "ExtCtrls.h"
#include "Forms.h"
#include "SysUtils.h"
#include "WinTestSupport.h"

namespace {

// Runs the message loop until the timer has fired `count` times or a second has passed.
int runUntil(int& fired, int count) {
  DWORD start = GetTickCount();
  // Each wait ends after 50 ms even without a message, so the time limit is still checked when the
  // timer never fires.
  while (fired < count && GetTickCount() - start < 1000) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    pumpMessages();
  }
  return fired;
}

TEST(Timer, FiresWhileEnabledWithAnIntervalAndAHandler) {
  TTimer timer(nullptr);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(timer.Interval(), 1000u);
  EXPECT_FALSE(timer.Running()) << "no handler yet";
  int fired = 0;
  timer.SetInterval(20);
  timer.SetOnTimer([&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    ++fired;
  });
  EXPECT_TRUE(timer.Running());
  EXPECT_EQ(runUntil(fired, 3), 3);

  timer.SetEnabled(false);
  EXPECT_FALSE(timer.Running());
  // Handles a tick that was already waiting, so that after the reset only ticks fired while
  // disabled would count.
  pumpMessages();
  fired = 0;
  Sleep(60);
  pumpMessages();
  EXPECT_EQ(fired, 0);
}

TEST(Timer, AnIntervalOfZeroRunsNoTimer) {
  TTimer timer(nullptr);
  timer.SetEnabled(false);
  timer.SetOnTimer([](TObject*) {});
  timer.SetInterval(0);
  timer.SetEnabled(true);
  EXPECT_FALSE(timer.Running());
  // The interval alone changes here, which shows that setting it starts a timer already enabled
  // and given a handler.
  timer.SetInterval(20);
  EXPECT_TRUE(timer.Running());
}

TEST(Timer, AnExceptionOfTheHandlerGoesToTheExceptionDisplay) {
  MessageBoxCatcher boxes;
  int fired = 0;
  TTimer timer(nullptr);
  timer.SetInterval(10);
  timer.SetOnTimer([&](TObject*) {
    ++fired;
    throw Exception("Tick failed");
  });
  runUntil(fired, 1);
  timer.SetEnabled(false);
  // More than one box is possible, as the handler throws on every tick until the timer is
  // disabled.
  ASSERT_GE(boxes.calls.size(), 1u);
  // The display ends the message with a full stop that the exception did not have.
  EXPECT_EQ(boxes.calls[0].text, "Tick failed.");
}

}  // namespace
