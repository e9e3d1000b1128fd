#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "EngineSceneCanvas.h"
#include "GrainRules.h"
#include "SilentPrompts.h"
#include "TestScratchPath.h"

namespace {

// Named after this run too: other builds run the same tests at the same time.
std::string tempPath(const std::string& name) {
  return testScratchPath("grain-rules-" + name);
}

// A default scene: types 12 and 13 on template 0, 14 and 15 on template 3,
// type k on template k for k up to 4, the rest on template 0.
class Rules : public testing::Test {
protected:
  Rules() : session(canvas, prompts, texts) { session.newScene({64, 64, true}); }
  ~Rules() override { std::remove(savedPath.c_str()); }

  EngineSceneCanvas canvas;
  SilentPrompts prompts;
  EditorTexts texts{Language::English};
  EditorSession session;
  GrainRules rules{session, canvas};
  std::string savedPath = tempPath("saved.tolp");
};

TEST_F(Rules, TableIsNamedByTheTemplateItEqualsElseOwnTable) {
  struct Case {
    int ruleTemplate;
    const char* english;
    const char* japanese;
  };
  const Case cases[] = {{0, "Falls and spreads", "落ちて広がる"},
                        {1, "Piles steeply", "急な山に積もる"},
                        {2, "Drifts and rises", "漂って浮かぶ"},
                        {3, "Falls, rises when buried", "落ちて、埋もれると浮かぶ"},
                        {4, "Clings", "くっつく"},
                        {kOwnTable, "Own table", "独自の表"}};
  const EditorTexts japanese(Language::Japanese);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_STREQ(texts[ruleNameText(c.ruleTemplate)], c.english);
    EXPECT_STREQ(japanese[ruleNameText(c.ruleTemplate)], c.japanese);
    if (c.ruleTemplate == kOwnTable) continue;
    canvas.engine.admin.loadTemplate(7, canvas.engine.admin.templates[c.ruleTemplate]);
    EXPECT_EQ(ruleTemplateOf(canvas, 7), c.ruleTemplate);
    // One entry off any template: the type has a table of its own.
    canvas.setMove(7, 0, 0, canvas.move(7, 0, 0) == 0 ? 4 : 0);
    EXPECT_EQ(ruleTemplateOf(canvas, 7), kOwnTable);
  }
}

TEST_F(Rules, PanelRowsShowEveryTypeWithColourAndRule) {
  canvas.engine.admin.colours[9] = 0x123456;
  canvas.setMove(9, 3, 3, 0);  // template 0 has R there
  const std::vector<GrainTypeRow> rows = grainTypeRows(canvas, texts);
  ASSERT_EQ(rows.size(), 16u);
  struct Case {
    int type;
    bool grain;
    const char* label;
    int ruleTemplate;
    const char* ruleName;
  };
  const Case cases[] = {{0, false, "0 empty", kOwnTable, ""},
                        {1, false, "1 wall", kOwnTable, ""},
                        {2, true, "Type 2", 2, "Drifts and rises"},
                        {4, true, "Type 4", 4, "Clings"},
                        {9, true, "Type 9", kOwnTable, "Own table"},
                        {12, true, "Type 12", 0, "Falls and spreads"},
                        {15, true, "Type 15", 3, "Falls, rises when buried"}};
  for (const Case& c : cases) {
    const GrainTypeRow& row = rows[c.type];
    SCOPED_TRACE(c.label);
    EXPECT_EQ(row.type, c.type);
    EXPECT_EQ(row.grain, c.grain);
    EXPECT_EQ(row.label, c.label);
    EXPECT_EQ(row.ruleTemplate, c.ruleTemplate);
    EXPECT_EQ(row.ruleName, c.ruleName);
    EXPECT_EQ(row.colour, canvas.engine.admin.colours[c.type]);
  }
}

TEST(RuleCells, ClickTurnsAnEntryToTheNextFreeDirection) {
  struct Case {
    int state, code, next;
  };
  const Case cases[] = {
      {0, 0, 1},               // stay -> up
      {0, 3, 4},               // right -> down
      {0, 4, 0},               // down -> stay
      {1, 0, 2},               // up occupied: stay -> left
      {8, 3, 0},               // down occupied: right -> stay
      {6, 1, 4},               // left and right occupied: up -> down
      {14, 0, 1},              // only up free
      {14, 1, 0}, {15, 0, 0},  // all four occupied: always stay
      {8, 4, 0},               // a file's entry into an occupied side goes to stay
      {0, 9, 1},               // a code that is no direction counts as stay
  };
  for (const Case& c : cases) EXPECT_EQ(nextDirection(c.state, c.code), c.next) << c.state << " " << c.code;
  // Clicking round from stay visits every free side once, and only those.
  for (int state = 0; state < 16; ++state) {
    int seen = 0, code = 0;
    do {
      code = nextDirection(state, code);
      ASSERT_EQ(TolpAdmin::directionBit(code) & state, 0);
      seen |= TolpAdmin::directionBit(code);
    } while (code != 0);
    EXPECT_EQ(seen, ~state & 15) << state;
  }
  std::string letters;
  for (int code : {0, 1, 2, 3, 4, 7}) letters += directionLetter(code);
  EXPECT_EQ(letters, "XULRDX");
}

// Each change is an edit: one undo step, the unsaved mark, undone and redone
// whole, and saved with the scene.
TEST_F(Rules, EveryChangeIsAnEditSavedWithTheScene) {
  struct Case {
    const char* name;
    std::function<bool(GrainRules&)> change;
  };
  const Case cases[] = {
      {"template", [](GrainRules& r) { return r.chooseTemplate(6, 4); }},
      {"copy", [](GrainRules& r) { return r.copyRules(6, 2); }},
      {"cell", [](GrainRules& r) { return r.cycleMove(6, 8, 12); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.newScene({64, 64, true});
    const MoveTable before = moveTableOf(canvas, 6);
    ASSERT_FALSE(session.document().dirty());
    ASSERT_TRUE(c.change(rules));
    const MoveTable after = moveTableOf(canvas, 6);
    EXPECT_NE(after, before);
    EXPECT_TRUE(session.document().dirty());
    EXPECT_EQ(session.undoStack().undoCount(), 1u);
    for (int other = 0; other < 16; ++other)
      if (other != 6) {
        EXPECT_EQ(ruleTemplateOf(canvas, other), other <= 4 ? other : other >= 14 ? 3 : 0) << other;
      }

    ASSERT_TRUE(session.undo());
    EXPECT_EQ(moveTableOf(canvas, 6), before);
    ASSERT_TRUE(session.redo());
    EXPECT_EQ(moveTableOf(canvas, 6), after);

    ASSERT_TRUE(canvas.saveScene(savedPath));
    EngineSceneCanvas reloaded;
    ASSERT_TRUE(reloaded.loadScene(savedPath));
    EXPECT_EQ(moveTableOf(reloaded, 6), after);
  }
  EXPECT_EQ(ruleTemplateOf(canvas, 6), kOwnTable);  // the cell clicked: template 0 with one X turned to U
  EXPECT_EQ(canvas.move(6, 8, 12), 1);
}

TEST_F(Rules, ChangesThatChangeNothingMakeNoEdit) {
  const MoveTable type1 = moveTableOf(canvas, 1);
  const MoveTable type0 = moveTableOf(canvas, 0);
  EXPECT_FALSE(rules.chooseTemplate(3, 3));   // already on template 3
  EXPECT_FALSE(rules.chooseTemplate(1, 2));   // the wall is no grain
  EXPECT_FALSE(rules.chooseTemplate(5, 5));   // no such template
  EXPECT_FALSE(rules.chooseTemplate(16, 1));  // no such type
  EXPECT_FALSE(rules.copyRules(12, 5));       // same table
  EXPECT_FALSE(rules.copyRules(0, 4));        // empty is no grain
  EXPECT_FALSE(rules.copyRules(5, 16));       // no such type
  EXPECT_FALSE(rules.cycleMove(7, 15, 3));    // all sides occupied: stay is all there is
  EXPECT_FALSE(rules.cycleMove(1, 0, 0));     // the wall is no grain
  EXPECT_FALSE(rules.cycleMove(7, 16, 0));    // no such state
  EXPECT_FALSE(rules.cycleMove(7, 0, -1));    // no such nibble
  EXPECT_FALSE(session.document().dirty());
  EXPECT_EQ(session.undoStack().undoCount(), 0u);
  EXPECT_EQ(moveTableOf(canvas, 1), type1);
  EXPECT_EQ(moveTableOf(canvas, 0), type0);
  // Copying from a type that is no grain is fine: its table is a table.
  EXPECT_TRUE(rules.copyRules(5, 1));
  EXPECT_EQ(ruleTemplateOf(canvas, 5), 1);
}

}  // namespace
