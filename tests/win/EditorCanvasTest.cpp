// The editor's logic on a real grain canvas: the canvas's own pointer
// drawing, the grains it leaves under walls, and undo through scene files.
#include <gtest/gtest.h>
#include <windows.h>

#include "EditorOnCanvas.h"
#include "WinTestSupport.h"

namespace {

// With the session's pointer hooks on the canvas, as the editor's window sets them.
class EditorCanvas : public EditorOnCanvas {
protected:
  // No move handler is set here, so the session hears of the press and the release only; what
  // appears between them comes from the canvas's own drawing.
  EditorCanvas() {
    canvas->SetOnMouseDown([this](TObject*, TMouseButton b, TShiftState, int x, int y) {
      session->pointerDown(b == mbLeft, {x, y});
    });
    canvas->SetOnMouseUp([this](TObject*, TMouseButton, TShiftState, int x, int y) {
      session->pointerUp({x, y});
    });
    session->newScene({64, 64, false});
    canvas->SetBounds(0, 0, 64, 64);  // one pixel a cell
  }

  std::vector<int> cells() const {
    std::vector<int> all;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) all.push_back(canvas->getPixel(x, y, DrawDirect));
    return all;
  }
  // One press, one move and one release. Equal end points make a plain click.
  void drag(TMouseButton button, POINT from, POINT to) {
    canvas->mouseDown(canvas, button, {}, from.x, from.y);
    canvas->mouseMove(canvas, {}, to.x, to.y);
    canvas->mouseUp(canvas, button, {}, to.x, to.y);
  }
  // Starts from the session's current settings, so the pen width, grain type and the rest stay as
  // they were.
  void useTool(Tool tool) {
    ToolState tools = session->tools();
    tools.tool = tool;
    session->setTools(tools);
  }
};

TEST_F(EditorCanvas, TheCanvasWindowIsNamedAfterTheControlAndAligns) {
  wchar_t name[64] = {};
  GetClassNameW(canvas->Handle(), name, 64);
  EXPECT_STREQ(name, L"TTolpCanvas");
  EXPECT_EQ(canvas->Align(), alNone);
  canvas->SetAlign(alClient);
  RECT area{};
  GetClientRect(form.Handle(), &area);
  EXPECT_EQ(canvas->Width(), area.right);
  EXPECT_EQ(canvas->Height(), area.bottom);
}

TEST_F(EditorCanvas, WallsDrawnOverGrainsTakeThemOutAndUndoBringsThemBack) {
  useTool(Tool::Grains);
  drag(mbLeft, {20, 20}, {20, 20});
  // The yardstick for the wall, which must lower the count, and for the first undo, which must
  // restore it.
  const int poured = canvas->getTolpCount();
  ASSERT_GT(poured, 0);
  const std::vector<int> withGrains = cells();

  useTool(Tool::Wall);
  drag(mbLeft, {10, 20}, {40, 20});  // through the grains
  EXPECT_LT(canvas->getTolpCount(), poured);
  for (int i = 0; i < canvas->getTolpCount(); ++i) {
    const uint32_t entry = canvas->getTolpInfo(i);
    // An entry holds the grain type in its top eight bits and the cell number in the lower 24. A
    // grain of type 9 at (20, 20) is cell 20 * 64 + 20 = 1300, so its entry is 0x09000514. The
    // loop checks that the list of grains and the grid agree after the wall has gone through.
    const int position = static_cast<int>(entry & 0xFFFFFF);
    EXPECT_EQ(canvas->getPixel(position % 64, position / 64, DrawForeground), static_cast<int>(entry >> 24));
  }
  // Gives the grains that are left thirty steps to move, so one still listed under the wall would
  // have a chance to show itself.
  for (int i = 0; i < 30; ++i) {
    canvas->setSpeed(0);
    canvas->move1step();
  }
  EXPECT_EQ(canvas->getPixel(15, 20, DrawForeground), 1) << "a covered grain came back through the wall";

  // Each drag is one undo step: the first undo takes back the wall, the second the pour.
  ASSERT_TRUE(session->undo());
  EXPECT_EQ(canvas->getTolpCount(), poured);
  EXPECT_EQ(cells(), withGrains);
  ASSERT_TRUE(session->undo());
  EXPECT_EQ(canvas->getTolpCount(), 0);
}

TEST_F(EditorCanvas, TheEraserTakesGrainsAndWallsAndLinesAreDrawnOnRelease) {
  useTool(Tool::Line);
  drag(mbLeft, {5, 30}, {50, 30});
  EXPECT_EQ(canvas->getPixel(5, 30, DrawForeground), 1);
  EXPECT_EQ(canvas->getPixel(50, 30, DrawForeground), 1);
  useTool(Tool::Grains);
  drag(mbLeft, {30, 40}, {30, 40});
  ASSERT_GT(canvas->getTolpCount(), 0);
  useTool(Tool::Eraser);
  // Runs down column 30, crossing the line at row 30 and the grains poured at row 40.
  drag(mbLeft, {30, 30}, {30, 45});
  EXPECT_EQ(canvas->getPixel(30, 30, DrawForeground), 0);
  EXPECT_EQ(canvas->getTolpCount(), 0);
  EXPECT_EQ(session->undoStack().undoCount(), 3u);
}

TEST_F(EditorCanvas, ANewSceneStartsFromTheDefaultLookAndRules) {
  // Colour, movement rule, title and speed are all moved off their defaults first, so anything
  // newScene failed to reset would show.
  canvas->setForeColor(14, 0x123456, false);
  canvas->copyTolpMove(14, 1);
  canvas->setTitle("old");
  canvas->setSpeed(99);
  session->newScene({64, 64, true});
  // A canvas nobody has touched is the reference, which spares the test a copy of the default
  // tables.
  TTolpCanvas fresh(nullptr);
  fresh.initSize(64, 64);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(canvas->getPaletteColor(i), fresh.getPaletteColor(i)) << i;
  for (int state = 0; state < 16; ++state)
    for (int nibble = 0; nibble < 16; ++nibble)
      ASSERT_EQ(canvas->getTolpMove(14, state, nibble), fresh.getTolpMove(14, state, nibble));
  EXPECT_EQ(canvas->getTitle(), "");
  EXPECT_EQ(canvas->getSpeed(), 20u) << "the saver's default speed";
}

// The canvas draws right after its mouse-down handler when its pointer is on:
// a pick must find it off, and leave the scene as it was.
TEST_F(EditorCanvas, PickOnTheRealCanvasDrawsNothing) {
  // One grain, one wall cell and, at (10, 10), an empty cell: the three things a pick can land on.
  // They are put on the canvas directly and not through the session, so the document must still be
  // clean at the end.
  canvas->addTolp(9, 20, 20);
  canvas->setPixel(40, 40, 1, DrawForeground);
  const std::vector<int> before = cells();
  for (POINT at : {POINT{20, 20}, POINT{40, 40}, POINT{10, 10}}) {
    // Chosen again in each round, because a pick can switch the session to another tool.
    useTool(Tool::Pick);
    drag(mbLeft, at, {at.x + 3, at.y});
    EXPECT_EQ(cells(), before) << "a pick at " << at.x << "," << at.y << " drew";
  }
  EXPECT_EQ(canvas->getTolpCount(), 1);
  EXPECT_FALSE(session->document().dirty());
  // The grain type picked first pours with the next click after picking it again.
  useTool(Tool::Pick);
  drag(mbLeft, {20, 20}, {20, 20});
  EXPECT_EQ(session->tools().grainType, 9);
  // No tool is chosen before this click: pouring type 9 here shows that the pick changed the tool
  // as well as the grain type.
  drag(mbLeft, {30, 10}, {30, 10});
  EXPECT_EQ(canvas->getPixel(30, 10, DrawForeground), 9);
}

}  // namespace
