/*
 * Checks how scene-wide changes (colours, settings, grid size) reach the engine, the undo stack
 * and the saved file. The fixture runs a real session over an engine canvas: an edit goes in
 * through SceneEdits, and the results are read back from the engine, from the scene's bytes or
 * from a second canvas that loads them. Most edit tests count undo steps as well, because a call
 * that changes nothing must not add one. The SceneSettingsCheck tests need no session and call the
 * range and text checks directly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "EngineSceneCanvas.h"
#include "NoPrompts.h"
#include "SaverLook.h"
#include "SceneEdits.h"
#include "TestScratchPath.h"
#include "TolpFileIO.h"

namespace {

// Named after this run too: other builds run the same tests at the same time.
std::string scratch(const std::string& name) {
  return testScratchPath("scene-edits-" + name);
}

// Starts each test with a fresh 64 by 64 scene and an undo stack of zero steps, so counts can be
// compared with plain numbers.
class Edits : public testing::Test {
protected:
  Edits() { session.newScene({64, 64, true}); }

  // The whole scene as its file holds it.
  std::vector<uint8_t> sceneBytes() { return session.currentScene(); }
  // Copies the 256 entries out of the engine, so a table taken before an edit stays as it was when
  // the engine's table changes.
  std::vector<TColor> colours() const {
    const TColor* table = canvas.engine.admin.colours;
    return {table, table + 256};
  }
  size_t undoCount() const { return session.undoStack().undoCount(); }

  // Members are built in the order they are declared, and the session and the edits take the
  // earlier ones, so this order must stay.
  EngineSceneCanvas canvas;
  NoPrompts prompts;
  EditorTexts texts{Language::English};
  EditorSession session{canvas, prompts, texts};
  SceneEdits edits{session, canvas, texts};
};

TEST_F(Edits, AColourIsOneEditThatUndoTakesBack) {
  struct Case {
    bool foreground;
    int index;
    // An entry's index is a cell byte: foreground in the low four bits, background in the high
    // four. Foreground 5 shows on all 16 backgrounds, so it fills 5, 21, 37 and so on up to 245. A
    // background shows only where the foreground is 0, so background 3 fills just 3 * 16 = 48.
    std::vector<int> entries;  // the table entries that take the colour
  };
  const Case cases[] = {
      {true, 0, {0}},
      {true, 5, {5, 21, 37, 53, 69, 85, 101, 117, 133, 149, 165, 181, 197, 213, 229, 245}},
      {false, 0, {0}},
      {false, 3, {48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.foreground ? "foreground " : "background ") << c.index);
    const std::vector<TColor> before = colours();
    const size_t edits0 = undoCount();
    // The index is worked into the colour, 0x120005 for foreground 5 and 0x340003 for background
    // 3, so that each case sets a colour of its own.
    const TColor colour = (c.foreground ? 0x120000 : 0x340000) + static_cast<TColor>(c.index);
    c.foreground ? edits.setForegroundColour(c.index, colour) : edits.setBackgroundColour(c.index, colour);
    std::vector<TColor> expected = before;
    for (int entry : c.entries) expected[entry] = colour;
    EXPECT_EQ(colours(), expected);
    EXPECT_EQ(undoCount(), edits0 + 1);
    EXPECT_TRUE(session.document().dirty());
    // The same colour again, or an index beyond 15, is no edit.
    c.foreground ? edits.setForegroundColour(c.index, colour) : edits.setBackgroundColour(c.index, colour);
    // Foreground cases try the index just above the range, background cases the one just below it.
    c.foreground ? edits.setForegroundColour(16, 1) : edits.setBackgroundColour(-1, 1);
    EXPECT_EQ(undoCount(), edits0 + 1);
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(colours(), before);
    // The edit stays in place after the redo, so the next case starts from this table; that is why
    // the table and the undo count are read anew in each pass.
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(colours(), expected);
  }
}

TEST_F(Edits, SaverLookIsOneEditAndNoneWhenTheSceneHasIt) {
  // Gives each entry a grey of its own, such as 0xC8C8C8 for entry 200, so an entry that ends up
  // with another's colour shows. This writes to the engine directly and adds no undo step.
  for (int i = 0; i < 256; ++i) canvas.engine.admin.colours[i] = 0x010101 * static_cast<TColor>(i);
  const std::vector<TColor> before = colours();
  TColor expected[256];
  std::copy(before.begin(), before.end(), expected);
  // The free function works on a plain copy of the table and gives the expected result for the
  // edit of the same name. A second edit finds the look in place and must leave the count at 1.
  applySaverLook(expected);
  edits.applySaverLook();
  EXPECT_EQ(colours(), std::vector<TColor>(expected, expected + 256));
  EXPECT_EQ(undoCount(), 1u);
  edits.applySaverLook();
  EXPECT_EQ(undoCount(), 1u);
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(colours(), before);
}

TEST_F(Edits, EverySettingIsAnEditThatTheFileCarries) {
  struct Case {
    const char* name;
    std::function<void(SceneSettings&)> change;
  };
  // Several values sit at the end of their range: 32767 for the speed, 32 for the pen, row 62 in a
  // grid of 64 rows, and -149 for the hole timer, which also shows that the file keeps the sign.
  const Case cases[] = {
      {"title", [](SceneSettings& s) { s.title = "Sand clock"; }},
      {"extraInfo", [](SceneSettings& s) { s.extraInfo = "two lines\r\nof text"; }},
      {"speed", [](SceneSettings& s) { s.speed = 32767; }},
      {"holeCycle", [](SceneSettings& s) { s.holeCycle = !s.holeCycle; }},
      {"penWidth", [](SceneSettings& s) { s.penWidth = 32; }},
      {"eraserWidth", [](SceneSettings& s) { s.eraserWidth = 1; }},
      {"userDrawing", [](SceneSettings& s) { s.userDrawing = false; }},
      {"barrierRow", [](SceneSettings& s) { s.barrierRow = 62; }},
      {"holeTimer", [](SceneSettings& s) { s.holeTimer = -149; }},
      {"holeCountdown", [](SceneSettings& s) { s.holeCountdown = 4; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SceneSettings before = edits.settings();
    const std::vector<uint8_t> beforeBytes = sceneBytes();
    SceneSettings wanted = before;
    c.change(wanted);
    // A case whose value equals the scene's own would test nothing, so it stops here.
    ASSERT_NE(wanted, before);
    const size_t edits0 = undoCount();
    std::string problem;
    // The first argument is what the settings were when shown, the second what they should become;
    // the difference between the two is what gets applied.
    ASSERT_TRUE(edits.applySettings(before, wanted, problem)) << problem;
    EXPECT_EQ(edits.settings(), wanted);
    EXPECT_EQ(undoCount(), edits0 + 1);
    ASSERT_TRUE(edits.applySettings(wanted, wanted, problem));  // nothing changed: no edit
    EXPECT_EQ(undoCount(), edits0 + 1);
    // The widths live in the session's tools as well as in the scene, and both must follow the
    // edit.
    EXPECT_EQ(session.tools().penWidth, wanted.penWidth);
    EXPECT_EQ(session.tools().eraserWidth, wanted.eraserWidth);

    const std::string path = scratch("saved.tolp");
    // A second canvas loads the file, so the values below come from the bytes on disk and not from
    // the engine that was edited.
    EngineSceneCanvas reread;
    // The data and the size come from two separate saves, which have the same length because
    // nothing changes in between. The temporary vectors live until the call is done.
    ASSERT_TRUE(replaceFileBytes(path.c_str(), sceneBytes().data(), sceneBytes().size()));
    ASSERT_TRUE(reread.loadScene(path));
    std::remove(path.c_str());
    const TolpAdmin& file = reread.engine.admin;
    EXPECT_EQ(file.getTitle(), wanted.title);
    EXPECT_EQ(file.getExtraInfo(), wanted.extraInfo);
    EXPECT_EQ(file.speed, wanted.speed);
    EXPECT_EQ(file.openHole != 0, wanted.holeCycle);
    EXPECT_EQ(file.penWidth, wanted.penWidth);
    EXPECT_EQ(file.eraserWidth, wanted.eraserWidth);
    EXPECT_EQ(file.drawing != 0, wanted.userDrawing);
    EXPECT_EQ(file.wallRow, wanted.barrierRow);
    EXPECT_EQ(file.holeTimer, wanted.holeTimer);
    EXPECT_EQ(file.holeCountdown, wanted.holeCountdown);

    ASSERT_TRUE(session.undo());
    // Comparing the whole file catches an undo that restores the setting but disturbs something
    // else.
    EXPECT_EQ(sceneBytes(), beforeBytes);
    EXPECT_EQ(session.tools().penWidth, before.penWidth);
    ASSERT_TRUE(session.redo());
    // After the redo this second undo puts the scene back, so each case starts from the same
    // settings.
    ASSERT_TRUE(session.undo());
  }
}

// Two flags share the name userDrawing: the setting stored in the file, and the canvas pointer's,
// which depends on the current tool. Changing the tool must leave the first alone, and changing
// the setting must not stop the Wall tool.
TEST_F(Edits, ThePointerFlagOfTheFileDoesNotFollowTheTool) {
  ToolState tools = session.tools();
  tools.tool = Tool::Line;  // the editor draws lines itself, not the canvas's pointer
  session.setTools(tools);
  EXPECT_TRUE(edits.settings().userDrawing);
  const SceneSettings shown = edits.settings();
  SceneSettings wanted = shown;
  wanted.userDrawing = false;
  std::string problem;
  ASSERT_TRUE(edits.applySettings(shown, wanted, problem));
  tools.tool = Tool::Wall;
  session.setTools(tools);
  EXPECT_FALSE(edits.settings().userDrawing);
  EXPECT_TRUE(canvas.pointer.userDrawing);  // the Wall tool still draws
}

TEST_F(Edits, SettingsChangeOnlyWhatThePersonChangedWhileTheSceneRuns) {
  const SceneSettings shown = edits.settings();
  for (int i = 0; i < 20; ++i) canvas.engine.admin.step();  // the hole cycle moves on
  // The scene has moved on since the settings were shown, as it can while a dialog is open. Only
  // the title differs between shown and wanted, so the newer hole timer must survive the edit.
  const SceneSettings ran = edits.settings();
  ASSERT_NE(ran.holeTimer, shown.holeTimer);
  SceneSettings wanted = shown;
  wanted.title = "Renamed";
  std::string problem;
  ASSERT_TRUE(edits.applySettings(shown, wanted, problem));
  SceneSettings expected = ran;
  expected.title = "Renamed";
  EXPECT_EQ(edits.settings(), expected);
  // A value out of range is refused, with its reason, and changes nothing.
  wanted.penWidth = 40;
  // The wanted settings differ from the shown ones in title and pen width. One bad value refuses
  // the whole call, and the undo count stays at the 1 step of the rename.
  EXPECT_FALSE(edits.applySettings(shown, wanted, problem));
  EXPECT_EQ(problem, "\"Pen width\" must be a whole number from 1 to 32.");
  EXPECT_EQ(edits.settings(), expected);
  EXPECT_EQ(undoCount(), 1u);
}

TEST(SceneSettingsCheck, NumbersOutsideTheirRangeAreRefusedWithTheirName) {
  const EditorTexts texts{Language::English};
  SceneSettings current;
  current.barrierRow = 10;
  current.holeTimer = 5000;  // from a file: kept while unchanged
  struct Case {
    // A pointer to member lets one row of the table choose which typed field to overwrite; the
    // others keep the text made from the current settings.
    std::string TypedSceneSettings::*field;
    const char* typed;
    const char* problem;  // empty when accepted
  };
  // The hole timer rows show the exception for unchanged values: 5000 passes because the scene
  // already has it, while 1301 is refused. Spaces around a number are accepted, as in " 0 ", but
  // not between the sign and the digits.
  const Case cases[] = {
      {&TypedSceneSettings::speed, "32767", ""},
      {&TypedSceneSettings::speed, " 0 ", ""},
      {&TypedSceneSettings::speed, "32768",
       "\"Milliseconds per step\" must be a whole number from 0 to 32767."},
      {&TypedSceneSettings::speed, "-1", "\"Milliseconds per step\" must"},
      {&TypedSceneSettings::speed, "fast", "\"Milliseconds per step\" must"},
      {&TypedSceneSettings::speed, "", "\"Milliseconds per step\" must"},
      {&TypedSceneSettings::penWidth, "0", "\"Pen width\" must be a whole number from 1 to 32."},
      {&TypedSceneSettings::eraserWidth, "33", "\"Eraser width\" must"},
      {&TypedSceneSettings::eraserWidth, "32", ""},
      {&TypedSceneSettings::barrierRow, "62", ""},
      {&TypedSceneSettings::barrierRow, "63", "\"Barrier row\" must be a whole number from 1 to 62."},
      {&TypedSceneSettings::barrierRow, "0", "\"Barrier row\" must"},
      {&TypedSceneSettings::holeTimer, "5000", ""},
      {&TypedSceneSettings::holeTimer, "-149", ""},
      {&TypedSceneSettings::holeTimer, "-150",
       "\"Hole cycle step\" must be a whole number from -149 to 1300."},
      {&TypedSceneSettings::holeTimer, "- 5", "\"Hole cycle step\" must"},
      {&TypedSceneSettings::holeTimer, "1301", "\"Hole cycle step\" must"},
      {&TypedSceneSettings::holeCountdown, "0",
       "\"Openings until a wide one\" must be a whole number from 1 to 4."},
      {&TypedSceneSettings::holeCountdown, "4", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TypedSceneSettings typed = typedFrom(current);
    typed.*c.field = c.typed;
    // The 64 sets the upper bound of the barrier row, which is 64 - 2 = 62.
    const SettingsCheck check = checkSceneSettings(typed, current, 64, texts);
    EXPECT_EQ(check.settings.has_value(), c.problem[0] == '\0');
    // Only as many characters as the row gives are compared, so a row may hold just the start of a
    // message. For an accepted row that is no characters, and the line above decides.
    EXPECT_EQ(check.problem.substr(0, std::string(c.problem).size()), c.problem);
  }
}

TEST(SceneSettingsCheck, PointsAtTheFirstFieldAtFault) {
  const EditorTexts texts{Language::English};
  const SceneSettings current;
  struct Case {
    std::string TypedSceneSettings::*field;
    TextId label;
  };
  const Case cases[] = {{&TypedSceneSettings::speed, TextId::SettingsSpeed},
                        {&TypedSceneSettings::penWidth, TextId::SettingsPenWidth},
                        {&TypedSceneSettings::holeCountdown, TextId::SettingsHoleCountdown}};
  for (const Case& c : cases) {
    TypedSceneSettings typed = typedFrom(current);
    typed.*c.field = "nine";
    EXPECT_EQ(checkSceneSettings(typed, current, 64, texts).field, c.label) << texts[c.label];
  }
  SceneSettings wanted;
  // One byte over the limit of 1 << 20, that is 1048577. Once the title is too long as well, the
  // title is the field reported, since it is checked first.
  wanted.extraInfo.assign((size_t{1} << 20) + 1, 'a');
  EXPECT_EQ(checkSceneSettings(wanted, current, 64, texts).field, TextId::SettingsExtraInfo);
  wanted.title = wanted.extraInfo;
  EXPECT_EQ(checkSceneSettings(wanted, current, 64, texts).field, TextId::SettingsSceneTitle);
}

TEST(SceneSettingsCheck, TextsMustFitTheFile) {
  const EditorTexts texts{Language::Japanese};
  const SceneSettings current;
  SceneSettings wanted;
  // Exactly 1048576 bytes still fit. The title keeps this length below, so the later refusals come
  // from the extra info.
  wanted.title.assign(size_t{1} << 20, 'a');
  EXPECT_TRUE(checkSceneSettings(wanted, current, 64, texts).settings);
  wanted.extraInfo.assign((size_t{1} << 20) + 1, 'a');
  EXPECT_EQ(checkSceneSettings(wanted, current, 64, texts).problem, texts[TextId::SettingsTextTooLong]);
  // The length 7 counts the zero byte; without it the string would be built as "cut" and pass.
  wanted.extraInfo = std::string("cut\0off", 7);  // the engine would keep "cut" alone
  EXPECT_FALSE(checkSceneSettings(wanted, current, 64, texts).settings);
}

TEST(SceneSettingsCheck, JapaneseMessagesNameTheFieldWithoutItsKey) {
  const EditorTexts texts{Language::Japanese};
  TypedSceneSettings typed = typedFrom(SceneSettings{});
  typed.penWidth = "99";
  // Comparing the whole message also fails if anything but the field's name stands between the
  // brackets.
  EXPECT_EQ(checkSceneSettings(typed, SceneSettings{}, 64, texts).problem,
            "「ペンの太さ」は 1 から 32 までの整数にしてください。");
}

TEST_F(Edits, ResizeKeepsTheTopLeftAndDropsGrainsOutside) {
  session.newScene({64, 64, false});
  // A direct cell value holds both halves: 0x31 is foreground 1, a wall, on background 3.
  canvas.setCell(5, 5, 0x31, DrawDirect);    // a wall on background 3, kept
  canvas.setCell(50, 5, 0x21, DrawDirect);   // cut off at width 40
  canvas.addGrain(12, 10, 10);               // kept
  canvas.addGrain(13, 45, 10);               // dropped: right of the new grid
  canvas.addGrain(14, 10, 50);               // dropped: below it
  canvas.addGrain(15, 39, 35);               // kept, in the last column and row
  // Set after the grain, so the cell shows the wall while the grain list still has the grain. The
  // resize must carry over both and not rebuild one from the other.
  canvas.setCell(39, 35, 0x01, DrawDirect);  // shut in by a wall: the cell keeps it
  SceneSettings before = edits.settings();
  const std::vector<uint8_t> beforeBytes = sceneBytes();

  ASSERT_TRUE(edits.resize(42, 36));  // the width is rounded down to 40
  EXPECT_EQ(canvas.sceneWidth(), 40);
  EXPECT_EQ(canvas.sceneHeight(), 36);
  EXPECT_EQ(undoCount(), 1u);
  // An entry holds its position as y * width + x, so a new width changes it even for grains that
  // stay put: (10, 10) moves from 10 * 64 + 10 = 650 to 410, and (39, 35) from 2279 to 1439.
  const std::vector<uint32_t> expectedGrains = {entryOf(12, 10 * 40 + 10), entryOf(15, 35 * 40 + 39)};
  EXPECT_EQ(canvas.engine.grainList(), expectedGrains);
  EXPECT_EQ(canvas.cell(5, 5), 0x31);
  EXPECT_EQ(canvas.cell(10, 10), 12);
  EXPECT_EQ(canvas.cell(39, 35), 0x01);
  EXPECT_EQ(canvas.cell(0, 20), 1);   // the left border stays
  EXPECT_EQ(canvas.cell(39, 20), 0);  // the right border was cut off
  EXPECT_EQ(edits.settings(), before);

  ASSERT_TRUE(edits.resize(80, 40));  // growing: new cells are empty
  EXPECT_EQ(canvas.cell(60, 20), 0);
  EXPECT_EQ(canvas.cell(5, 5), 0x31);
  EXPECT_EQ(canvas.engine.grainList().size(), 2u);

  // One undo for each resize; the bytes must match the first scene, with the grains and walls that
  // the smaller grid had dropped.
  ASSERT_TRUE(session.undo());
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(sceneBytes(), beforeBytes);
}

TEST_F(Edits, ResizeRefusesSizesOutsideTheLimitsAndIgnoresTheSameSize) {
  const std::vector<uint8_t> before = sceneBytes();
  // 31 is too small on either side and 32768 too wide. 8192 by 4096 stays below 32768 both ways
  // but would make 33554432 cells.
  const std::pair<int, int> refused[] = {{31, 64}, {64, 31}, {32768, 64}, {8192, 4096}};
  for (const auto& size : refused) EXPECT_FALSE(edits.resize(size.first, size.second));
  EXPECT_TRUE(edits.resize(67, 64));  // 64 after rounding: the same grid
  EXPECT_EQ(undoCount(), 0u);
  EXPECT_EQ(sceneBytes(), before);
}

}  // namespace
