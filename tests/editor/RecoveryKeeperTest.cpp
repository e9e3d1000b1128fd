/*
 * Checks when recovery copies of unsaved work are written, when they go, and how copies left by
 * other editors are offered. Session changes reach the keeper through onChange, and the tests pass
 * the time to tick by hand, so no real waiting is involved. The store keeps copies in memory and
 * counts write attempts, while the scripted prompts answer the session's questions. Restoring a
 * left copy makes it the session's unsaved scene, and the copy itself is discarded once its
 * content is held elsewhere.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EngineSceneCanvas.h"
#include "MemoryRecoveryStore.h"
#include "RecoveryKeeper.h"
#include "ScriptedPrompts.h"
#include "SessionStrokes.h"
#include "TestScratchPath.h"

namespace {

constexpr uint32_t kInterval = 60000;

class Recovery : public testing::Test {
protected:
  // Members are built in the order they are declared, so the canvas, prompts and texts exist
  // before the session, and the session and store before the keeper. The first scene is made
  // before onChange is set, so the keeper is not told of it.
  Recovery() : session(canvas, prompts, texts), keeper(session, store, kInterval) {
    session.newScene({64, 48, false});
    session.onChange = [this] { keeper.sessionChanged(); };
  }
  void drawWall(int x1, int x2, int y) { drawWallLine(session, x1, x2, y); }
  // A scene file's bytes unlike the one in the editor.
  SceneSnapshot otherScene(int wallRow) {
    // Drawn on a canvas and session of its own, which leaves the tested session alone. The row of
    // the wall sets one such scene apart from another, so a test can tell which copy was restored;
    // it must lie within the 30 rows.
    EngineSceneCanvas other;
    ScriptedPrompts quiet;
    EditorSession drawn(other, quiet, texts);
    drawn.newScene({40, 30, true});
    drawn.edit([&] { other.drawLine(2, wallRow, 30, wallRow, 1, 1, DrawDirect); });
    return drawn.currentScene();
  }
  // Unsaved changes with a copy written for them.
  void changeAndCopy() {
    drawWall(5, 40, 10);
    // A starting run writes without waiting for the interval, so no ticks are needed here.
    keeper.runStarting();
    ASSERT_TRUE(store.own.has_value());
  }

  EngineSceneCanvas canvas;
  ScriptedPrompts prompts;
  EditorTexts texts{Language::English};
  EditorSession session;
  MemoryRecoveryStore store;
  RecoveryKeeper keeper;
  ScratchFiles scratch;
};

TEST_F(Recovery, NothingIsWrittenWhileNothingIsUnsaved) {
  // Five whole intervals pass in steps of 1000, so a copy that depended on time alone would show
  // up.
  for (uint64_t now = 0; now <= 5 * kInterval; now += 1000) keeper.tick(now);
  keeper.runStarting();
  EXPECT_EQ(store.writes, 0);
}

TEST_F(Recovery, ACopyComesAnIntervalAfterTheFirstChangeThenEachInterval) {
  keeper.tick(0);
  drawWall(5, 40, 10);
  // The wait is counted from this tick, the first after the change, not from tick 0. The copy is
  // therefore due at 61000, and 60999 is still too early.
  keeper.tick(1000);
  keeper.tick(1000 + kInterval - 1);
  EXPECT_EQ(store.writes, 0) << "written before the interval was up";
  keeper.tick(1000 + kInterval);
  ASSERT_EQ(store.writes, 1);
  EXPECT_EQ(store.own->scene, session.currentScene());
  EXPECT_EQ(store.own->originalPath, "");

  drawWall(5, 40, 20);
  // The next copy is due one interval after the last write, at 121000, although the second wall
  // was drawn after 61000.
  keeper.tick(1000 + 2 * kInterval - 1);
  EXPECT_EQ(store.writes, 1);
  keeper.tick(1000 + 2 * kInterval);
  ASSERT_EQ(store.writes, 2);
  EXPECT_EQ(store.own->scene, session.currentScene()) << "the copy is not the latest scene";
}

TEST_F(Recovery, ACopyNamesTheFileTheSceneCameFrom) {
  const std::string path = scratch.path("named.tolp");
  prompts.savePaths = {path};
  ASSERT_TRUE(session.save());
  drawWall(5, 40, 10);
  keeper.runStarting();
  ASSERT_TRUE(store.own.has_value());
  EXPECT_EQ(store.own->originalPath, path);
}

TEST_F(Recovery, ARunStartingWithUnsavedChangesWritesAtOnce) {
  drawWall(5, 40, 10);
  keeper.runStarting();
  ASSERT_EQ(store.writes, 1);
  EXPECT_EQ(store.own->scene, session.currentScene());
}

TEST_F(Recovery, ACopyDueDuringADragWaitsForItsEnd) {
  drawWall(5, 40, 10);
  // The wall drawn above is already unsaved, so the copy is due at 60000, which falls within the
  // stroke that starts below. The first tick after the pointer is released writes it.
  keeper.tick(0);
  ToolState tools = session.tools();
  tools.tool = Tool::Wall;
  session.setTools(tools);
  session.pointerDown(true, {20, 20});
  keeper.tick(kInterval);
  EXPECT_EQ(store.writes, 0) << "written in the middle of a stroke";
  session.pointerUp({20, 20});
  keeper.tick(kInterval + 1000);
  EXPECT_EQ(store.writes, 1);
}

TEST_F(Recovery, ACopyThatCannotBeWrittenIsTriedAgainWithoutAQuestion) {
  store.writesWork = false;
  drawWall(5, 40, 10);
  keeper.tick(0);
  keeper.tick(kInterval);
  EXPECT_TRUE(keeper.writeFailed());
  EXPECT_TRUE(prompts.errors.empty());
  EXPECT_TRUE(prompts.questions.empty());
  store.writesWork = true;
  keeper.tick(2 * kInterval);
  // The store counts attempts, failed ones included: one refused at the first interval and one
  // that worked by the second.
  EXPECT_EQ(store.writes, 2);
  EXPECT_FALSE(keeper.writeFailed());
  EXPECT_TRUE(store.own.has_value());
}

// One way of leaving or keeping unsaved changes, and whether the recovery copy should be gone
// afterwards.
struct RemovalCase {
  const char* name;
  // Done to a session with unsaved changes and a copy of them.
  std::function<void(EditorSession&, ScriptedPrompts&, RecoveryKeeper&, const std::string& goodFile)> action;
  bool removed;
};

class RecoveryRemoval : public Recovery, public testing::WithParamInterface<RemovalCase> {};

TEST_P(RecoveryRemoval, TheCopyGoesOnceNothingIsUnsaved) {
  const std::string goodFile = scratch.path("good.tolp");
  // Written through the canvas before the change, not through the session, so the session stays
  // untitled while the open case has a readable file.
  ASSERT_TRUE(canvas.saveScene(goodFile));
  // An ASSERT inside a helper ends just that helper, so the failure has to be passed on here to
  // stop the test.
  ASSERT_NO_FATAL_FAILURE(changeAndCopy());
  // Answers a save that asks for a name. The case that cancels Save As replaces it with an empty
  // answer.
  prompts.savePaths = {scratch.path("saved.tolp")};
  GetParam().action(session, prompts, keeper, goodFile);
  EXPECT_EQ(!store.own.has_value(), GetParam().removed);
}

using Answer = EditorPrompts::Answer;

// The copy goes when the changes are saved, or given up and another scene takes their place.
// Answering No is not enough alone: if the file then fails to open, the changed scene is still in
// the editor and its copy must stay.
const RemovalCase kRemovals[] = {
    {"Saved", [](EditorSession& s, ScriptedPrompts&, RecoveryKeeper&, const std::string&) { s.save(); },
     true},
    {"NewAnsweringNo",
     [](EditorSession& s, ScriptedPrompts& p, RecoveryKeeper&, const std::string&) {
       p.answers = {Answer::No};
       p.newScene = NewSceneRequest{32, 32, true};
       s.newScene();
     },
     true},
    {"OpenAnsweringNo",
     [](EditorSession& s, ScriptedPrompts& p, RecoveryKeeper&, const std::string& good) {
       p.answers = {Answer::No};
       s.open(good);
     },
     true},
    {"ClosedNormally",
     [](EditorSession&, ScriptedPrompts&, RecoveryKeeper& k, const std::string&) { k.closing(); }, true},
    {"NewCancelled",
     [](EditorSession& s, ScriptedPrompts& p, RecoveryKeeper&, const std::string&) {
       p.answers = {Answer::Cancel};
       s.newScene();
     },
     false},
    {"AFileThatCannotBeOpened",
     [](EditorSession& s, ScriptedPrompts& p, RecoveryKeeper&, const std::string& good) {
       p.answers = {Answer::No};
       s.open(good + ".missing");
     },
     false},
    {"SaveAsCancelled",
     [](EditorSession& s, ScriptedPrompts& p, RecoveryKeeper&, const std::string&) {
       p.savePaths = {std::nullopt};
       s.saveAs();
     },
     false},
    {"AnotherEdit",
     [](EditorSession& s, ScriptedPrompts&, RecoveryKeeper&, const std::string&) { s.removeAllGrains(); },
     false},
};

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RecoveryRemoval, testing::ValuesIn(kRemovals),
                         [](const testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

TEST_F(Recovery, NoCopyLeftBehindIsNoQuestion) {
  int asked = 0;
  // The callback counts the question and then answers yes, so the false result comes from having
  // no copies, not from a refusal.
  EXPECT_FALSE(keeper.offerOrphans([&] { return ++asked, true; }));
  EXPECT_EQ(asked, 0);
}

TEST_F(Recovery, ARestoredCopyIsUnsavedChangesToItsFile) {
  const SceneSnapshot left = otherScene(12);
  store.orphans = {{"left", left, "C:\\scenes\\marble run.tolp"}};
  ASSERT_TRUE(keeper.offerOrphans([] { return true; }));
  EXPECT_EQ(session.currentScene(), left);
  EXPECT_EQ(session.caption(), "*marble run.tolp - Tolp Editor");
  EXPECT_EQ(session.document().path(), "C:\\scenes\\marble run.tolp");
  EXPECT_FALSE(session.undoStack().canUndo()) << "undo would bring back the scene before the restore";
  EXPECT_TRUE(store.discarded.empty()) << "the copy went before anything else held the scene";
  // This editor's own copy takes its place.
  keeper.runStarting();
  ASSERT_TRUE(store.own.has_value());
  EXPECT_EQ(store.own->scene, left);
  EXPECT_EQ(store.own->originalPath, "C:\\scenes\\marble run.tolp");
  EXPECT_EQ(store.discarded, std::vector<std::string>{"left"});
}

TEST_F(Recovery, ARestoredCopyWithoutAFileIsUntitledAndGoesWhenSaved) {
  store.orphans = {{"left", otherScene(12), ""}};
  ASSERT_TRUE(keeper.offerOrphans([] { return true; }));
  EXPECT_EQ(session.caption(), "*Untitled - Tolp Editor");
  const std::string path = scratch.path("restored.tolp");
  prompts.savePaths = {path};
  ASSERT_TRUE(session.save()) << "Save did not ask for a name";
  // No copy of this editor's own was written here; the saved file now holds the scene, and that is
  // enough to discard the left one.
  EXPECT_EQ(store.discarded, std::vector<std::string>{"left"});
}

TEST_F(Recovery, DeclinedOrUnreadableCopiesGoAndTheNextIsOffered) {
  const SceneSnapshot wanted = otherScene(20);
  store.orphans = {{"declined", otherScene(12), ""},
                   {"broken", {1, 2, 3}, ""},
                   {"wanted", wanted, ""},
                   {"later", otherScene(5), ""}};
  // One answer for each question: no to the first, yes to the broken one, yes to the wanted one.
  // Three bytes do not load as a scene, so that copy is dropped and the offer moves on. The empty
  // queue afterwards shows that the fourth copy was not asked about.
  std::deque<bool> answers = {false, true, true};
  ASSERT_TRUE(keeper.offerOrphans([&] {
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }));
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(store.discarded, (std::vector<std::string>{"declined", "broken"}));
  EXPECT_EQ(session.currentScene(), wanted);
  ASSERT_EQ(store.orphans.size(), 1u) << "a copy after the restored one was taken";
}

TEST_F(Recovery, AllDeclinedLeavesTheSceneAsItWas) {
  const SceneSnapshot before = session.currentScene();
  store.orphans = {{"a", otherScene(12), ""}, {"b", otherScene(14), "x.tolp"}};
  EXPECT_FALSE(keeper.offerOrphans([] { return false; }));
  // Declining discards a copy at once, in the order offered.
  EXPECT_EQ(store.discarded, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(session.currentScene(), before);
  EXPECT_EQ(session.caption(), "Untitled - Tolp Editor");
}

}  // namespace
