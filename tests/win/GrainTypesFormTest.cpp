// The grain-type dialog and the move-table view on a real grain canvas:
// clicks on the list and the grid, choices in the drop-down lists as the
// system reports them, and the canvas's tables afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include "EditorOnCanvas.h"
#include "GrainTypesForm.h"
#include "MoveTableForm.h"
#include "RuleTemplates.h"
#include "WinTestSupport.h"

namespace {

void click(TWinControl* control, POINT at) {
  SendMessageW(control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageW(control->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  pumpMessages();
}

POINT middleOf(RECT box) {
  return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
}

// What the system does when a person picks an item of a drop-down list.
void pick(TComboBox* list, int index) {
  SendMessageW(list->Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(GetParent(list->Handle()), WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list->Handle()));
  pumpMessages();
}

int shownIndex(TComboBox* list) {
  return static_cast<int>(SendMessageW(list->Handle(), CB_GETCURSEL, 0, 0));
}

class GrainTypesWindow : public EditorOnCanvas {
protected:
  GrainTypesWindow() {
    session->newScene({64, 64, true});
    types = std::make_unique<TGrainTypesForm>(nullptr, texts, *session, *scene);
    types->Show();
    pumpMessages();
  }

  std::unique_ptr<TGrainTypesForm> types;
};

TEST_F(GrainTypesWindow, ListClickChoosesAGrainTypeAndShowsItsRule) {
  EXPECT_EQ(types->typeList->selected(), 2);
  EXPECT_EQ(shownIndex(types->ruleChoice), 2);  // the default scene gives type 2 template 2
  EXPECT_EQ(SendMessageW(types->ruleChoice->Handle(), CB_GETCOUNT, 0, 0), kRuleTemplateCount + 1);
  click(types->typeList, middleOf(types->typeList->rowBox(14)));
  EXPECT_EQ(types->typeList->selected(), 14);
  EXPECT_EQ(types->ruleLabel->Caption(), "&Rule of type 14:");
  EXPECT_EQ(shownIndex(types->ruleChoice), 3);
  // Empty and wall are shown, not chosen.
  click(types->typeList, middleOf(types->typeList->rowBox(1)));
  EXPECT_EQ(types->typeList->selected(), 14);
  // The keys choose too, within the grain types.
  struct Case {
    WORD key;
    int selected;
  };
  for (const Case& c : {Case{VK_DOWN, 15}, Case{VK_DOWN, 15}, Case{VK_HOME, 2}, Case{VK_UP, 2},
                        Case{VK_DOWN, 3}, Case{VK_END, 15}, Case{VK_UP, 14}}) {
    SendMessageW(types->typeList->Handle(), WM_KEYDOWN, c.key, 1);
    EXPECT_EQ(types->typeList->selected(), c.selected) << c.key;
  }
  EXPECT_EQ(types->ruleLabel->Caption(), "&Rule of type 14:");
}

TEST_F(GrainTypesWindow, ChoicesChangeTheCanvasTablesAsEdits) {
  click(types->typeList, middleOf(types->typeList->rowBox(7)));
  pick(types->ruleChoice, 4);
  EXPECT_EQ(ruleTemplateOf(*scene, 7), 4);
  EXPECT_TRUE(session->document().dirty());
  EXPECT_EQ(session->undoStack().undoCount(), 1u);
  // "Own table" loads nothing.
  pick(types->ruleChoice, kRuleTemplateCount);
  EXPECT_EQ(ruleTemplateOf(*scene, 7), 4);
  EXPECT_EQ(shownIndex(types->ruleChoice), 4);

  pick(types->copySource, 2);
  SendMessageW(types->copyButton->Handle(), BM_CLICK, 0, 0);
  pumpMessages();
  EXPECT_EQ(moveTableOf(*scene, 7), moveTableOf(*scene, 2));

  EXPECT_EQ(session->undoStack().undoCount(), 2u);
}

TEST_F(GrainTypesWindow, TableClickTurnsACellToTheNextDirection) {
  GrainRules rules(*session, *scene);
  TMoveTableForm table(nullptr, texts, rules, *scene, 2);
  int changes = 0;
  table.grid->onTableChanged = [&] { ++changes; };
  table.Show();
  pumpMessages();
  // Type 2 has template 2: with the floor taken (state 8), random number 12
  // says U; then come L, R and stay, never D.
  for (int expected : {2, 3, 0, 1}) {
    click(table.grid, middleOf(table.grid->cellBox(8, 12)));
    EXPECT_EQ(scene->move(2, 8, 12), expected);
  }
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(session->undoStack().undoCount(), 4u);
  // All four sides taken: nothing to turn to, no edit.
  click(table.grid, middleOf(table.grid->cellBox(15, 0)));
  EXPECT_EQ(changes, 4);
  // The headers and the pictures are no cells.
  click(table.grid, {2, 2});
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(ruleTemplateOf(*scene, 2), 2);
}

}  // namespace
