// The editor's window keeping recovery copies: on its timer while there are
// unsaved changes, when a run starts, a note in the status bar when a copy
// cannot be written, the copy gone after a normal close, and the offer of a
// copy left behind once the window shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <deque>
#include <memory>
#include <optional>

#include "Dialogs.h"
#include "EditorForm.h"
#include "MemoryRecoveryStore.h"
#include "WinTestSupport.h"

namespace {

constexpr uint32_t kInterval = 50;

// Messages for a while, so that the window's timer comes several times.
void letTimerRun(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < milliseconds) {
    pumpMessages();
    Sleep(10);
  }
}

// A shown editor window keeping its copies in a store in memory.
class EditorRecoveryForm : public testing::Test {
protected:
  EditorRecoveryForm() : form(new TEditorForm(nullptr)) {
    auto owned = std::make_unique<MemoryRecoveryStore>();
    store = owned.get();
    form->Show();
    form->keepRecoveryCopies(std::move(owned), kInterval);
  }
  ~EditorRecoveryForm() override {
    delete form;
    SetMessageBoxHook(previousHook);
  }
  // Boxes answered with `answer`; their texts kept.
  void answerBoxes(int answer) {
    previousHook = SetMessageBoxHook([this, answer](HWND, const std::string& text, const std::string&, UINT) {
      boxes.push_back(text);
      return answer;
    });
  }
  TMenuItem* runPause() const {
    TMenuItem* run = nullptr;
    for (int i = 0; i < form->mainMenu->Items()->Count(); ++i)
      if (form->mainMenu->Items()->Items(i)->Caption() == "&Run") run = form->mainMenu->Items()->Items(i);
    return run == nullptr ? nullptr : run->Items(0);
  }

  TEditorForm* form;
  MemoryRecoveryStore* store;
  TMessageBoxHook previousHook;
  std::vector<std::string> boxes;
};

TEST_F(EditorRecoveryForm, UnsavedChangesAreCopiedOnTheTimerAndWhenARunStarts) {
  letTimerRun(10 * kInterval);
  EXPECT_EQ(store->writes, 0) << "a copy of a scene without unsaved changes";
  form->session().clearScene();
  letTimerRun(10 * kInterval);
  ASSERT_TRUE(store->own.has_value()) << "no copy on the timer";
  EXPECT_EQ(store->own->scene, form->session().currentScene());

  TMenuItem* run = runPause();
  ASSERT_NE(run, nullptr);
  ASSERT_EQ(run->Caption(), "&Run / Pause");
  const int before = store->writes;
  SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(run->Command(), 0), 0);
  EXPECT_TRUE(form->running());
  EXPECT_EQ(store->writes, before + 1) << "no copy as the run started";
  SendMessageW(form->Handle(), WM_COMMAND, MAKEWPARAM(run->Command(), 0), 0);
}

TEST_F(EditorRecoveryForm, ACopyThatCannotBeWrittenIsNotedInTheStatusBarOnly) {
  store->writesWork = false;
  form->session().clearScene();
  letTimerRun(10 * kInterval);
  ASSERT_GT(store->writes, 0);
  EXPECT_EQ(form->statusBar->PanelText(5), "Recovery copy not written");
  store->writesWork = true;
  letTimerRun(10 * kInterval);
  EXPECT_EQ(form->statusBar->PanelText(5), "");
}

TEST_F(EditorRecoveryForm, ANormalCloseWithoutSavingRemovesTheCopy) {
  form->session().clearScene();
  letTimerRun(10 * kInterval);
  ASSERT_TRUE(store->own.has_value());
  answerBoxes(IDNO);  // "Save the changes to Untitled?"
  form->Close();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(store->own.has_value());
}

TEST_F(EditorRecoveryForm, TheOfferComesOnceTheWindowShowsAndYesRestores) {
  form->session().newScene({64, 48, true});
  const SceneSnapshot left = form->session().currentScene();
  form->session().newScene({96, 80, false});
  store->orphans = {{"left", left, "C:\\scenes\\hourglass.tolp"}};
  answerBoxes(IDYES);
  form->offerRecoveryOnceShown();
  EXPECT_TRUE(boxes.empty()) << "offered before the window's messages run";
  letTimerRun(100);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes.front(), "Tolp Editor closed before you saved. Restore the scene you were editing?");
  EXPECT_EQ(form->Caption(), "*hourglass.tolp - Tolp Editor");
  EXPECT_EQ(form->canvas->getInnerWidth(), 64);
  EXPECT_EQ(form->session().currentScene(), left);
}

}  // namespace
