/*
 * Tests an EditorSession from outside, on a real engine canvas with scripted answers in place of
 * dialogs. Strokes and commands go in through the session; the tests then compare the scene's
 * saved bytes, the undo stack, the document's mark for unsaved changes and the errors shown.
 * Switches on the canvas make saving, snapshots or restores fail on demand. Where a test changes
 * the canvas directly, it does so to act for the engine or to set up a scene without leaving an
 * undo step.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>

#include "EditorSession.h"
#include "EngineSceneCanvas.h"
#include "ScriptedPrompts.h"
#include "SessionStrokes.h"
#include "TestScratchPath.h"
#include "WholeFiles.h"

namespace {

// Starts each test with an empty 64 by 64 scene and nothing to undo.
class Session : public testing::Test {
protected:
  Session() : session(canvas, prompts, texts) { session.newScene({64, 64, false}); }
  // The scene as the session saves it.
  std::vector<uint8_t> sceneBytes() { return session.currentScene(); }
  void drawWall(int x1, int x2, int y) { drawWallLine(session, x1, x2, y); }

  // The session is built with these three, so they are declared before it: members are constructed
  // in this order and destroyed in reverse, and the session goes before what it was given.
  EngineSceneCanvas canvas;
  ScriptedPrompts prompts;
  EditorTexts texts{Language::English};
  EditorSession session;
  ScratchFiles scratch;
};

TEST_F(Session, CaptionShowsTheNameAndUnsavedChanges) {
  EXPECT_EQ(session.caption(), "Untitled - Tolp Editor");
  drawWall(5, 20, 10);
  EXPECT_EQ(session.caption(), "*Untitled - Tolp Editor");
  const std::string path = scratch.path("mine.tolp");
  // A scene without a name makes save() ask for one, and this is the answer.
  prompts.savePaths = {path};
  ASSERT_TRUE(session.save());
  EXPECT_EQ(session.caption(), session.document().displayName(texts) + " - Tolp Editor");
  EXPECT_EQ(session.document().displayName(texts), path.substr(path.find_last_of("\\/") + 1));
  EXPECT_EQ(session.recentFiles().paths().front(), path);
}

// One way through the question about unsaved changes: `result` is whether the caller may go on,
// `saved` whether a file is there afterwards.
struct DiscardCase {
  const char* name;
  bool dirty;
  EditorPrompts::Answer answer;
  bool givePath;
  bool savesWork;
  bool result;
  bool saved;
};

class SessionDiscard : public Session, public testing::WithParamInterface<DiscardCase> {};

TEST_P(SessionDiscard, AsksBeforeLosingChanges) {
  const DiscardCase c = GetParam();
  if (c.dirty) drawWall(5, 20, 10);
  const std::string path = scratch.path("kept.tolp");
  // The clean case is given Cancel on purpose: had the question been asked, confirmDiscard would
  // return false.
  prompts.answers = {c.answer};
  if (c.givePath) prompts.savePaths = {path};
  canvas.savesWork = c.savesWork;
  EXPECT_EQ(session.confirmDiscard(), c.result);
  EXPECT_EQ(prompts.questions.size(), c.dirty ? 1u : 0u);
  // A file that was not written reads as no bytes.
  EXPECT_EQ(!readBytes(path).empty(), c.saved);
  // An error is due only when a save was tried and failed. Giving no name also stops the discard,
  // but that is the user's choice and shows none.
  EXPECT_EQ(prompts.errors.size(),
            c.dirty && c.answer == EditorPrompts::Answer::Yes && c.givePath && !c.savesWork ? 1u : 0u);
}

using A = EditorPrompts::Answer;
// The names become part of the test names, where googletest takes letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, SessionDiscard,
                         testing::Values(DiscardCase{"clean", false, A::Cancel, true, true, true, false},
                                         DiscardCase{"no", true, A::No, true, true, true, false},
                                         DiscardCase{"cancel", true, A::Cancel, true, true, false, false},
                                         DiscardCase{"yes", true, A::Yes, true, true, true, true},
                                         DiscardCase{"yesButNoName", true, A::Yes, false, true, false, false},
                                         DiscardCase{"yesButSaveFails", true, A::Yes, true, false, false,
                                                     false}),
                         [](const testing::TestParamInfo<DiscardCase>& info) { return info.param.name; });

TEST_F(Session, AFileThatCannotBeOpenedIsNamedAndChangesNothing) {
  drawWall(5, 20, 10);
  const std::vector<uint8_t> before = sceneBytes();
  const std::string missing = scratch.path("missing.tolp");
  // Answers the question about the drawn line, so that the open gets as far as the missing file.
  prompts.answers = {A::No};
  EXPECT_FALSE(session.open(missing));
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_NE(prompts.errors[0].find(missing), std::string::npos);
  EXPECT_EQ(sceneBytes(), before);
  EXPECT_EQ(session.caption(), "*Untitled - Tolp Editor");
  EXPECT_TRUE(session.undoStack().canUndo());
}

TEST_F(Session, OpenTakesTheFileAndForgetsTheUndoSteps) {
  const std::string path = scratch.path("other.tolp");
  EngineSceneCanvas other;
  buildNewScene(other, {96, 40, true});
  // Widths of 3 and 5 go into the file, so the checks below can tell whether the session took them
  // over.
  other.setPointer({true, 1, DrawForeground, 3, 5});
  ASSERT_TRUE(other.saveScene(path));
  drawWall(5, 20, 10);
  prompts.answers = {A::No};
  prompts.openPath = path;
  ASSERT_TRUE(session.open());
  EXPECT_EQ(canvas.sceneWidth(), 96);
  EXPECT_EQ(session.document().path(), path);
  EXPECT_FALSE(session.document().dirty());
  EXPECT_EQ(session.tools().penWidth, 3);  // the file's widths
  EXPECT_EQ(session.tools().eraserWidth, 5);
  EXPECT_FALSE(session.undoStack().canUndo());
  // Saving what was just opened gives the same bytes.
  EXPECT_EQ(sceneBytes(), readBytes(path));
}

TEST_F(Session, AFailedSaveLeavesTheOldFileAndTheChanges) {
  const std::string path = scratch.path("old.tolp");
  prompts.savePaths = {path};
  ASSERT_TRUE(session.save());
  const std::vector<uint8_t> old = readBytes(path);
  drawWall(5, 20, 10);
  // From here on the canvas refuses to write, while the file from the first save is still there.
  canvas.savesWork = false;
  EXPECT_FALSE(session.save());
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_NE(prompts.errors[0].find(path), std::string::npos);
  EXPECT_EQ(readBytes(path), old);
  EXPECT_TRUE(session.document().dirty());
}

TEST_F(Session, SavingKeepsThePenWidthWhileTheEraserIsChosen) {
  ToolState tools = session.tools();
  tools.tool = Tool::Eraser;
  tools.penWidth = 3;
  tools.eraserWidth = 9;
  session.setTools(tools);
  // While the eraser is chosen the canvas's pen width is the eraser's, 9, so the width that
  // belongs in the file, 3, has to come from the tools.
  EXPECT_EQ(canvas.pointer.penWidth, 9);  // the left button erases at the eraser's width
  const std::string path = scratch.path("widths.tolp");
  prompts.savePaths = {path};
  ASSERT_TRUE(session.save());
  EngineSceneCanvas reread;
  ASSERT_TRUE(reread.loadScene(path));
  EXPECT_EQ(reread.engine.admin.penWidth, 3);
  EXPECT_EQ(reread.engine.admin.eraserWidth, 9);
  // Saving must not leave the pen's own width in the pointer, or the next stroke would erase too
  // narrowly.
  EXPECT_EQ(canvas.pointer.penWidth, 9);
}

TEST_F(Session, UndoAndRedoEveryKindOfEdit) {
  const std::vector<uint8_t> empty = sceneBytes();
  drawWall(5, 20, 10);
  const std::vector<uint8_t> withLine = sceneBytes();
  // A pour: the canvas pours after the session recorded the scene.
  ToolState tools = session.tools();
  tools.tool = Tool::Grains;
  session.setTools(tools);
  session.pointerDown(true, {10, 5});
  // Stands in for the canvas, which pours while the button is down. The grain has to fall between
  // pointerDown and pointerUp to belong to that undo step.
  canvas.addGrain(14, 10, 5);
  session.pointerUp({10, 5});
  session.setSpeed(40);
  session.setHoleCycle(true);
  session.removeAllGrains();
  session.clearScene();
  // The line, the pour, the speed, the hole cycle, the removal of grains and the clearing. Five
  // undos therefore lead back to the line and a sixth to the empty scene.
  EXPECT_EQ(session.undoStack().undoCount(), 6u);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(session.undo());
  EXPECT_EQ(sceneBytes(), withLine);
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(sceneBytes(), empty);
  EXPECT_FALSE(session.undo());
  ASSERT_TRUE(session.redo());
  EXPECT_EQ(sceneBytes(), withLine);
  // The scene put back dates from before the grain tool was chosen, yet the pointer still draws
  // grains.
  EXPECT_EQ(canvas.pointer.mask, DrawTolp);  // the tools survive a restore
}

TEST_F(Session, UndoAfterRunningBringsBackTheSceneBeforeTheLastEdit) {
  // Built on the canvas, past the session, so the wall drawn next is the one step to undo.
  buildNewScene(canvas, {64, 64, true});
  const std::vector<uint8_t> before = sceneBytes();
  drawWall(5, 40, 30);
  // Steps of the engine are no edits: a single undo takes back these 30 together with the wall.
  for (int i = 0; i < 30; ++i) canvas.engine.admin.step();
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(sceneBytes(), before);
}

TEST_F(Session, KeepsAHundredStepsOfASmallScene) {
  // The strokes differ in length and row, but stroke 100 covers nothing new: columns 2 to 3 of row
  // 42 are wall since stroke 40. It counts as a step all the same.
  for (int i = 0; i < 120; ++i) drawWall(2, 3 + i % 50, 2 + i % 60);
  EXPECT_EQ(session.undoStack().undoCount(), 120u);
  int undone = 0;
  while (session.undo()) ++undone;
  EXPECT_EQ(undone, 120);
}

// The caption's mark follows the scene's state, not the last command:
// undoing back to what was saved shows no unsaved changes.
TEST_F(Session, UndoBackToTheSavedSceneClearsTheMark) {
  drawWall(5, 20, 10);
  prompts.savePaths = {scratch.path("saved.tolp")};
  ASSERT_TRUE(session.save());
  drawWall(5, 20, 20);
  // With the save at one undo step, the scene is now at three. Undoing to 2 is still a change, 1
  // is the saved scene, 0 is a change again, and redo passes the same states the other way.
  drawWall(5, 20, 30);
  EXPECT_TRUE(session.document().dirty());
  ASSERT_TRUE(session.undo());
  EXPECT_TRUE(session.document().dirty());
  ASSERT_TRUE(session.undo());
  EXPECT_FALSE(session.document().dirty()) << session.caption();
  ASSERT_TRUE(session.undo());  // before the save
  EXPECT_TRUE(session.document().dirty());
  ASSERT_TRUE(session.redo());
  EXPECT_FALSE(session.document().dirty());
  ASSERT_TRUE(session.redo());
  EXPECT_TRUE(session.document().dirty());
  // A new edit after undoing to the saved scene is a change again.
  ASSERT_TRUE(session.undo());
  // The redo steps lead to other lines, so this one makes a scene that was never saved.
  drawWall(5, 20, 40);
  EXPECT_TRUE(session.document().dirty());
}

TEST_F(Session, RewindBringsBackTheSceneBeforeItRanAsOneEdit) {
  buildNewScene(canvas, {64, 64, true});
  drawWall(5, 40, 30);
  const std::vector<uint8_t> designed = sceneBytes();
  EXPECT_FALSE(session.canRewind());
  prompts.savePaths = {scratch.path("design.tolp")};
  ASSERT_TRUE(session.save());

  // Run, pause, run on: rewind goes back to before the first step.
  for (int run = 0; run < 2; ++run) {
    // The second call comes with the scene already 20 steps on. It must not replace the scene kept
    // by the first, or rewind would stop halfway.
    session.aboutToRun();
    for (int i = 0; i < 20; ++i) canvas.engine.admin.step();
  }
  const std::vector<uint8_t> ran = sceneBytes();
  // If running changed nothing, the comparisons after the rewind would prove nothing.
  ASSERT_NE(ran, designed);
  EXPECT_TRUE(session.ranSinceEdit());
  const size_t steps = session.undoStack().undoCount();
  ASSERT_TRUE(session.rewind());
  EXPECT_EQ(sceneBytes(), designed);
  EXPECT_FALSE(session.ranSinceEdit());
  EXPECT_FALSE(session.canRewind());
  EXPECT_FALSE(session.document().dirty()) << "the scene is the one saved";
  // Rewinding adds a step of its own, so one undo brings back the scene as it was after 40 steps.
  EXPECT_EQ(session.undoStack().undoCount(), steps + 1);
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(sceneBytes(), ran);

  // An edit after a run starts over: there is nothing to rewind to.
  session.aboutToRun();
  canvas.engine.admin.step();
  // The edit is made on the scene that ran, so the scene kept before the run no longer leads to
  // it.
  drawWall(5, 40, 50);
  EXPECT_FALSE(session.canRewind());
  EXPECT_FALSE(session.rewind());
}

// Memory runs out: an edit that cannot be kept for undo says so before it
// happens, and an undo or redo that cannot be made keeps its step.
TEST_F(Session, UndoThatCannotBeMadeKeepsItsStepAndSaysSo) {
  drawWall(5, 20, 10);
  const std::vector<uint8_t> first = sceneBytes();
  drawWall(5, 20, 20);
  const std::vector<uint8_t> second = sceneBytes();

  // An undo needs both: a snapshot of the present scene, for redo, and a restore of the earlier
  // one. Each case lets one of them fail.
  struct Case {
    const char* what;
    bool snapshotsWork;
    bool restoresWork;
  };
  for (const Case& c : {Case{"the scene now cannot be kept", false, true},
                        Case{"the scene before cannot be put back", true, false}}) {
    canvas.bytesSaveWork = c.snapshotsWork;
    canvas.bytesLoadWork = c.restoresWork;
    // Leaves each case with its own errors, as exactly one is expected.
    prompts.errors.clear();
    EXPECT_FALSE(session.undo()) << c.what;
    // Back on before the scene is read again for the comparison.
    canvas.bytesSaveWork = canvas.bytesLoadWork = true;
    EXPECT_EQ(sceneBytes(), second) << c.what;
    EXPECT_EQ(prompts.errors, std::vector<std::string>{texts[TextId::UndoFailed]}) << c.what;
    EXPECT_EQ(session.undoStack().undoCount(), 2u) << c.what;
    EXPECT_FALSE(session.undoStack().canRedo()) << c.what;
  }
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(sceneBytes(), first);
  canvas.bytesLoadWork = false;
  EXPECT_FALSE(session.redo());
  canvas.bytesLoadWork = true;
  // The step whose redo failed is still there, so the next try succeeds.
  EXPECT_EQ(session.undoStack().redoCount(), 1u);
  ASSERT_TRUE(session.redo());
  EXPECT_EQ(sceneBytes(), second);

  prompts.errors.clear();
  canvas.bytesSaveWork = false;
  // No count the edit could find, so a change that is never carried out fails the check as well.
  size_t errorsBeforeTheChange = 99;
  session.edit([&] { errorsBeforeTheChange = prompts.errors.size(); });
  canvas.bytesSaveWork = true;
  EXPECT_EQ(errorsBeforeTheChange, 1u) << "warned before the change";
  EXPECT_EQ(prompts.errors, std::vector<std::string>{texts[TextId::EditNotUndoable]});
  // The change is made even though it cannot be undone, and it counts as unsaved.
  EXPECT_TRUE(session.document().dirty());
}

TEST_F(Session, PickChangesToolsAndIsNoEdit) {
  struct Case {
    uint8_t cell;
    Tool tool;
    TDrawMask mask;
    int drawValue;
  };
  // The lower four bits decide: 0 is an empty cell and picks its background, 1 is a wall, and 12
  // is a grain type. 0x5C is 5 and 12, and the pick takes the 12.
  const Case cases[] = {
      {0x5C, Tool::Grains, DrawTolp, 12},           // a grain of type 12 on background 5
      {0x31, Tool::Wall, DrawForeground, 1},        // a wall
      {0x70, Tool::Background, DrawBackground, 7},  // an empty cell on background 7
  };
  for (const Case& c : cases) {
    // Written straight to the canvas, so that it leaves no undo step and the checks at the end see
    // the picks alone.
    canvas.setCell(7, 7, c.cell, DrawDirect);
    ToolState tools = session.tools();
    tools.tool = Tool::Pick;
    session.setTools(tools);
    int changes = 0;
    session.onChange = [&] { ++changes; };
    session.pointerDown(true, {7, 7});
    // The canvas draws with its pointer right after the button goes down
    // when drawing is on: a pick must leave it off until the button is up.
    EXPECT_FALSE(canvas.pointer.userDrawing) << int{c.cell};
    EXPECT_EQ(session.tools().tool, c.tool) << "the menus show the choice at once";
    // How often the session reports is left open; it has to do so at least once before the button
    // is up.
    EXPECT_GE(changes, 1);
    session.pointerUp({7, 7});
    // The callback refers to `changes`, which ends with this round of the loop.
    session.onChange = nullptr;
    EXPECT_EQ(session.tools().tool, c.tool);
    EXPECT_TRUE(canvas.pointer.userDrawing);
    EXPECT_EQ(canvas.pointer.mask, c.mask);
    EXPECT_EQ(canvas.pointer.drawValue, c.drawValue);
  }
  // The grain type from the first pick outlasts the two later ones, which set other parts of the
  // tools.
  EXPECT_EQ(session.tools().grainType, 12);
  EXPECT_EQ(session.tools().background, 7);
  EXPECT_FALSE(session.undoStack().canUndo());
  EXPECT_FALSE(session.document().dirty());
}

// Whatever shows the scene (menu marks, the grain count) redraws when told
// of a change: by then the change must have been made.
TEST_F(Session, EveryEditIsMadeBeforeItIsAnnounced) {
  buildNewScene(canvas, {64, 64, true});
  struct Seen {
    int grains;
    uint32_t speed;
    bool holeCycle;
  } seen{};
  // Copies the canvas at the moment of the report. A report sent ahead of its change would leave
  // the old values in `seen`.
  session.onChange = [&] { seen = {canvas.grainCount(), canvas.speed(), canvas.holeCycle()}; };
  session.setSpeed(35);
  EXPECT_EQ(seen.speed, 35u);
  session.setHoleCycle(false);
  EXPECT_FALSE(seen.holeCycle);
  // Switching off and on again makes at least one of the two calls a real change, whatever the
  // scene began with.
  session.setHoleCycle(true);
  EXPECT_TRUE(seen.holeCycle);
  // Without grains at the start, the 0 after the removal would show nothing.
  ASSERT_GT(canvas.grainCount(), 0);
  session.removeAllGrains();
  EXPECT_EQ(seen.grains, 0);
  ASSERT_TRUE(session.undo());
  // The grains are back in `seen`, so the 0 after clearScene cannot be left over from the removal.
  EXPECT_GT(seen.grains, 0);
  session.clearScene();
  EXPECT_EQ(seen.grains, 0);
  // `seen` ends with this test body, before the session does.
  session.onChange = nullptr;
}

// The second press joins the stroke under way, and the second release finds none to end, so the
// one undo step is from the first press.
TEST_F(Session, ASecondButtonDuringADragIsNoNewEdit) {
  session.pointerDown(true, {10, 10});
  session.pointerDown(false, {11, 10});
  session.pointerUp({12, 10});
  session.pointerUp({12, 10});
  EXPECT_EQ(session.undoStack().undoCount(), 1u);
}

TEST_F(Session, NewAsksFirstAndStartsClean) {
  drawWall(5, 20, 10);
  prompts.answers = {A::Cancel};
  // A size is ready even for the cancelled try, so the width of 64 shows that the answer stopped
  // it.
  prompts.newScene = NewSceneRequest{128, 96, true};
  EXPECT_FALSE(session.newScene());
  EXPECT_EQ(canvas.sceneWidth(), 64);
  prompts.answers = {A::No};
  ASSERT_TRUE(session.newScene());
  EXPECT_EQ(canvas.sceneWidth(), 128);
  EXPECT_FALSE(session.document().dirty());
  EXPECT_FALSE(session.undoStack().canUndo());
}

}  // namespace
