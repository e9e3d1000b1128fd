#include <gtest/gtest.h>

#include "UndoStack.h"

namespace {

SceneSnapshot scene(uint8_t tag, size_t size = 1) {
  return SceneSnapshot(size, tag);
}

struct BudgetCase {
  size_t budget;
  size_t pushes;
  size_t size;
  size_t kept;
};

class UndoBudget : public testing::TestWithParam<BudgetCase> {};

TEST_P(UndoBudget, KeepsTheNewestStepsThatFit) {
  const BudgetCase c = GetParam();
  UndoStack stack(c.budget);
  for (size_t i = 0; i < c.pushes; ++i) stack.push(scene(static_cast<uint8_t>(i), c.size));
  EXPECT_EQ(stack.undoCount(), c.kept);
  EXPECT_EQ(stack.bytesHeld(), c.kept * c.size);
  // The newest survive: the next undo gives the last push.
  SceneSnapshot current = scene(0xEE);
  ASSERT_TRUE(stack.undo(current));
  EXPECT_EQ(current, scene(static_cast<uint8_t>(c.pushes - 1), c.size));
}

INSTANTIATE_TEST_SUITE_P(Budgets, UndoBudget,
                         testing::Values(BudgetCase{100, 10, 30, 3},  // the oldest go first
                                         BudgetCase{90, 3, 30, 3},    // exactly the budget
                                         BudgetCase{UndoStack::kDefaultBudget, 150, 1000, 150},
                                         BudgetCase{10, 2, 50, 1}));  // one step larger than the budget stays

TEST(UndoStack, UndoAndRedoTradeScenes) {
  UndoStack stack;
  stack.push(scene('A'));
  stack.push(scene('B'));
  SceneSnapshot current = scene('C');
  ASSERT_TRUE(stack.undo(current));
  EXPECT_EQ(current, scene('B'));
  ASSERT_TRUE(stack.undo(current));
  EXPECT_EQ(current, scene('A'));
  EXPECT_FALSE(stack.undo(current));
  EXPECT_EQ(current, scene('A'));
  ASSERT_TRUE(stack.redo(current));
  EXPECT_EQ(current, scene('B'));
  EXPECT_EQ(stack.redoCount(), 1u);
  // A new edit forgets what could be redone.
  stack.push(scene('D'));
  EXPECT_FALSE(stack.canRedo());
  EXPECT_EQ(stack.bytesHeld(), 2u);  // A and D
}

TEST(UndoStack, RedoStepsCountAgainstTheBudget) {
  UndoStack stack(3);
  for (uint8_t tag : {'A', 'B', 'C'}) stack.push(scene(tag));
  SceneSnapshot current = scene('D');
  ASSERT_TRUE(stack.undo(current));  // holds A B | D
  ASSERT_TRUE(stack.undo(current));  // holds A | D C
  EXPECT_EQ(stack.bytesHeld(), 3u);
  stack.clear();
  EXPECT_EQ(stack.bytesHeld(), 0u);
  EXPECT_FALSE(stack.canUndo());
}

}  // namespace
