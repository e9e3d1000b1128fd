#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "StandaloneScene.h"
#include "UndoStack.h"

namespace {

SceneSnapshot scene(uint8_t tag, size_t size = 1) {
  return SceneSnapshot(size, tag);
}

struct BudgetCase {
  size_t budget;  // in scenes of `size` bytes
  size_t pushes;
  size_t size;
};

class UndoBudget : public testing::TestWithParam<BudgetCase> {};

// Unrelated scenes are held whole: the newest that fit the budget stay, in
// order, and at least one.
TEST_P(UndoBudget, KeepsTheNewestStepsThatFit) {
  const BudgetCase c = GetParam();
  UndoStack stack(c.budget * c.size);
  for (size_t i = 0; i < c.pushes; ++i) stack.push(scene(static_cast<uint8_t>(i), c.size), i);
  EXPECT_GE(stack.undoCount(), 1u);
  EXPECT_LE(stack.undoCount(), std::max<size_t>(c.budget, 1));
  EXPECT_TRUE(stack.bytesHeld() <= c.budget * c.size || stack.undoCount() == 1);
  SceneSnapshot current = scene(0xEE, c.size);
  for (size_t back = 1; back <= stack.undoCount(); ++back) {
    SceneStateId id = 0;
    ASSERT_TRUE(stack.step(UndoDirection::Back, current, id));
    EXPECT_EQ(current, scene(static_cast<uint8_t>(c.pushes - back), c.size));
    EXPECT_EQ(id, c.pushes - back);
  }
}

INSTANTIATE_TEST_SUITE_P(Budgets, UndoBudget,
                         testing::Values(BudgetCase{4, 10, 1000},  // the oldest go first
                                         BudgetCase{200, 150, 1000},
                                         BudgetCase{0, 2, 50}));  // one step larger than the budget stays

TEST(UndoStack, UndoAndRedoTradeScenesAndStates) {
  UndoStack stack;
  stack.push(scene('A'), 1);
  stack.push(scene('B'), 2);
  SceneSnapshot current = scene('C');
  SceneStateId id = 3;
  ASSERT_TRUE(stack.step(UndoDirection::Back, current, id));
  EXPECT_EQ(current, scene('B'));
  EXPECT_EQ(id, 2u);
  ASSERT_TRUE(stack.step(UndoDirection::Back, current, id));
  EXPECT_EQ(current, scene('A'));
  EXPECT_EQ(id, 1u);
  EXPECT_FALSE(stack.step(UndoDirection::Back, current, id));
  EXPECT_EQ(current, scene('A'));
  ASSERT_TRUE(stack.step(UndoDirection::Forward, current, id));
  EXPECT_EQ(current, scene('B'));
  EXPECT_EQ(id, 2u);
  EXPECT_EQ(stack.redoCount(), 1u);
  EXPECT_EQ(stack.peek(UndoDirection::Forward), scene('C'));
  // A new edit forgets what could be redone.
  stack.push(scene('D'));
  EXPECT_FALSE(stack.canRedo());
  stack.clear();
  EXPECT_EQ(stack.bytesHeld(), 0u);
  EXPECT_FALSE(stack.canUndo());
}

// A hundred and twenty strokes on a large scene, each kept as about what it
// changed: all of them fit the default budget beside two whole scenes, and
// undo then redo walks every one of them back and forth exactly.
TEST(UndoStack, HoldsStrokesOfALargeSceneAsWhatTheyChanged) {
  StandaloneScene scene;
  scene.buildDefault(1024, 1024);
  constexpr int kStrokes = 120;
  std::vector<size_t> hashes;
  UndoStack stack;
  SceneSnapshot bytes;
  const auto hashOf = [](const SceneSnapshot& s) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(s.data()), s.size()));
  };
  for (int i = 0; i < kStrokes; ++i) {
    ASSERT_TRUE(scene.admin.saveBytes(bytes));
    hashes.push_back(hashOf(bytes));
    stack.push(bytes, static_cast<SceneStateId>(i));
    const int y = 10 + (i * 37) % 1000;
    scene.admin.paintLine(5, y, 1000, y + 15, i % 2 == 0 ? 1 : 0, 2, DrawForeground);
    // The grains under the new walls go, as the editor's strokes leave them.
    std::vector<int32_t> covered;
    for (int32_t g = 0; g < scene.admin.grainCount; ++g) {
      const int32_t position = static_cast<int32_t>(scene.admin.grains[g] & TolpAdmin::kPositionMask);
      if ((scene.admin.cells[position] & 0x0F) == 1) covered.push_back(position);
    }
    scene.admin.deleteGrainsAt(covered);
  }
  ASSERT_TRUE(scene.admin.saveBytes(bytes));
  const size_t whole = bytes.size();
  EXPECT_EQ(stack.undoCount(), static_cast<size_t>(kStrokes));
  EXPECT_LT(stack.bytesHeld(), whole + kStrokes * size_t{16 * 1024}) << "of scenes of " << whole << " bytes";

  SceneSnapshot current = bytes;
  const size_t last = hashOf(bytes);
  for (int i = kStrokes - 1; i >= 0; --i) {
    ASSERT_TRUE(stack.undo(current));
    ASSERT_EQ(hashOf(current), hashes[static_cast<size_t>(i)]) << "undo to before stroke " << i;
  }
  for (int i = 1; i <= kStrokes; ++i) {
    ASSERT_TRUE(stack.redo(current));
    ASSERT_EQ(hashOf(current), i == kStrokes ? last : hashes[static_cast<size_t>(i)]) << "redo " << i;
  }
}

}  // namespace
