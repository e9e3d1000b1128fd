/*
 * Selects, copies, cuts, pastes, flips and saves parts of a small scene, and checks the cells, the
 * grain list and the undo stack after each. A paste first floats above the grid and can be moved
 * or flipped; the scene changes, as one undo step, when it is placed. While a copy floats, the
 * canvas pointer's drawing is switched off so that the placing click draws nothing. Clips travel
 * as complete scene files, so the clipboard, stamps on disk and direct pastes share one format.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "EngineSceneCanvas.h"
#include "ScriptedPrompts.h"
#include "SelectionEdits.h"
#include "TestScratchPath.h"
#include "WholeFiles.h"

namespace {

using Picture = std::vector<std::string>;

// The clipboard as a variable; `works` false stands for one another program holds.
struct MemoryClipboard : SceneClipboard {
  std::optional<SceneSnapshot> held;
  bool works = true;
  bool put(const SceneSnapshot& file) override {
    // A failed put leaves what was held before, and the caller learns of it from the result.
    if (works) held = file;
    return works;
  }
  std::optional<SceneSnapshot> take() override { return held; }
};

// The cell bytes of a rectangle, row by row.
std::vector<uint8_t> bytesOf(const SceneCanvas& canvas, const CellRect& area) {
  // Whole bytes are taken, background included, so two areas of the same size can be compared
  // wherever they lie.
  std::vector<uint8_t> bytes;
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x)
      bytes.push_back(static_cast<uint8_t>(canvas.cell(x, y)));
  return bytes;
}

// Grains as (x, y, type), in list order, of those inside the rectangle, counted from its corner.
std::vector<std::array<int, 3>> grainsIn(const SceneCanvas& canvas, const CellRect& area) {
  std::vector<std::array<int, 3>> grains;
  for (int i = 0; i < canvas.grainCount(); ++i) {
    const uint32_t entry = canvas.grainEntry(i);
    // A position counts cells row by row: in a grid 12 wide, 38 is x = 38 % 12 = 2 and y = 38 / 12
    // = 3.
    const CellPoint at{grainPosition(entry) % canvas.sceneWidth(),
                       grainPosition(entry) / canvas.sceneWidth()};
    // Coordinates relative to the corner make a copy comparable with its source. List order is
    // kept, so a comparison also fails if the grains come in another order.
    if (contains(area, at)) grains.push_back({at.x - area.x, at.y - area.y, grainType(entry)});
  }
  return grains;
}

// Draws the foreground only: '.' for empty, '#' for a wall and a letter for a grain, with type 12
// as 'm' and 14 as 'o'. Backgrounds need a separate check.
Picture clipPicture(const SceneClip& clip) {
  Picture rows;
  for (int y = 0; y < clip.height; ++y) {
    std::string row;
    for (int x = 0; x < clip.width; ++x) {
      const int foreground = clip.cells[static_cast<size_t>(y) * clip.width + x] & 15;
      row += foreground == 0 ? '.' : foreground == 1 ? '#' : static_cast<char>('a' + foreground);
    }
    rows.push_back(row);
  }
  return rows;
}

class Selection : public testing::Test {
protected:
  // Writes to the canvas directly, not through the session, so each test starts with nothing to
  // undo.
  Selection() {
    canvas.makeEmptyScene(12, 8);
    const Picture scene{"............", ".##.........", ".#o#........", ".#mo........",
                        "............", "............", "............", "............"};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 12; ++x) {
        canvas.setCell(x, y, 3, DrawBackground);
        const char c = scene[static_cast<size_t>(y)][static_cast<size_t>(x)];
        if (c == '#') canvas.setCell(x, y, 1, DrawForeground);
        // Both '.' and '#' come before 'a' in ASCII, so just the letters get here; 'o' - 'a' gives
        // type 14, the reverse of clipPicture.
        if (c >= 'a') canvas.addGrain(c - 'a', x, y);
      }
    // This cell becomes 0x51 where the other walls are 0x31, so a copy that fills in one
    // background for all is noticed.
    canvas.setCell(2, 1, 5, DrawBackground);  // one wall on another background
  }

  // The session and the edits are built from the members above them, so the order of declaration
  // matters.
  EngineSceneCanvas canvas;
  ScriptedPrompts prompts;
  MemoryClipboard clipboard;
  EditorTexts texts{Language::English};
  EditorSession session{canvas, prompts, texts};
  SelectionEdits edits{session, canvas, prompts, texts, clipboard};
  const CellRect kShape{1, 1, 3, 3};  // the walls and grains above
};

TEST_F(Selection, CopyAndPasteElsewhereBringsWallsGrainsAndBackgrounds) {
  edits.select({3, 3}, {1, 1});  // corners in any order
  ASSERT_EQ(edits.selection(), kShape);
  ASSERT_TRUE(edits.copy());
  ASSERT_TRUE(clipboard.held.has_value());
  EXPECT_FALSE(session.undoStack().canUndo()) << "a copy is no edit";
  const std::vector<uint8_t> before = session.currentScene();

  ASSERT_TRUE(canvas.pointer.userDrawing);
  ASSERT_TRUE(edits.paste({0, 0}));
  ASSERT_TRUE(edits.floating().has_value());
  EXPECT_FALSE(canvas.pointer.userDrawing) << "a click places the copy, the Wall tool draws nothing";
  // The nudge counts from where the copy floats: (6, 2) moved by (1, 2) is (7, 4), the corner of
  // the target below.
  edits.moveFloating({6, 2});
  edits.nudge(1, 2);
  EXPECT_EQ(session.currentScene(), before) << "a floating copy changes nothing yet";
  ASSERT_TRUE(edits.place());
  EXPECT_FALSE(edits.floating().has_value());
  EXPECT_TRUE(canvas.pointer.userDrawing);
  const CellRect target{7, 4, 3, 3};
  EXPECT_EQ(edits.selection(), target);
  EXPECT_EQ(bytesOf(canvas, target), bytesOf(canvas, kShape));
  EXPECT_EQ(grainsIn(canvas, target), grainsIn(canvas, kShape));
  // The 3 grains of the shape and their 3 copies.
  EXPECT_EQ(canvas.grainCount(), 6);
  EXPECT_EQ(session.undoStack().undoCount(), 1u);
  ASSERT_TRUE(session.undo());
  EXPECT_EQ(session.currentScene(), before);
}

TEST_F(Selection, CutEmptiesTheCellsKeepsTheirBackgroundAndIsOneEdit) {
  edits.select({1, 1}, {3, 3});
  const std::vector<uint8_t> shape = bytesOf(canvas, kShape);
  ASSERT_TRUE(edits.cut());
  EXPECT_EQ(session.undoStack().undoCount(), 1u);
  EXPECT_EQ(canvas.grainCount(), 0);
  std::vector<uint8_t> emptied = shape;
  // Clears the foreground and keeps the background: 0x51 becomes 0x50 and 0x31 becomes 0x30.
  for (uint8_t& cell : emptied) cell &= 0xF0;
  EXPECT_EQ(bytesOf(canvas, kShape), emptied);
  // What was cut pastes back as it was.
  ASSERT_TRUE(edits.paste({1, 1}));
  ASSERT_TRUE(edits.place());
  EXPECT_EQ(bytesOf(canvas, kShape), shape);
  EXPECT_EQ(canvas.grainCount(), 3);
}

TEST_F(Selection, TheClickThatPlacesACopyDrawsNothingWithTheTool) {
  edits.select({1, 1}, {3, 3});
  ASSERT_TRUE(edits.copy());
  ASSERT_TRUE(edits.paste({6, 2}));
  // The copy is placed on the press, but drawing stays off until the release, since the same press
  // also reaches the canvas. Both calls are needed to give the tool back its pointer.
  ASSERT_TRUE(edits.pressToPlace());
  EXPECT_FALSE(edits.floating().has_value());
  EXPECT_FALSE(canvas.pointer.userDrawing) << "the press goes on to the canvas, which must not draw";
  edits.pointerReleased();
  EXPECT_TRUE(canvas.pointer.userDrawing);
  EXPECT_FALSE(edits.pressToPlace()) << "nothing floats";
  EXPECT_TRUE(canvas.pointer.userDrawing);
}

TEST_F(Selection, DeletingNothingIsNoEdit) {
  // These cells hold a background but no wall or grain, so there is nothing to delete.
  edits.select({6, 4}, {9, 6});
  EXPECT_FALSE(edits.deleteSelection());
  EXPECT_FALSE(session.undoStack().canUndo());
  // A drag that ends in the cell where it began is a click and leaves no selection; deleting and
  // copying then have nothing to work on.
  edits.selectDragged({2, 2}, {2, 2});
  EXPECT_FALSE(edits.selection().has_value()) << "a click selects nothing";
  EXPECT_FALSE(edits.deleteSelection());
  EXPECT_FALSE(edits.copy());
}

TEST_F(Selection, AClipboardThatCannotBeHadIsToldAndCutsNothing) {
  clipboard.works = false;
  edits.select({1, 1}, {3, 3});
  // The cut must put the copy on the clipboard before it deletes; when that fails, the cells and
  // grains stay and no undo step is made.
  EXPECT_FALSE(edits.cut());
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0], texts[TextId::ClipboardFailed]);
  EXPECT_EQ(canvas.grainCount(), 3);
  EXPECT_FALSE(session.undoStack().canUndo());
}

struct PlaceCase {
  const char* name;
  CellPoint topLeft;
  CellRect placed;  // empty: nothing of it lands in the grid
};

// The fixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in that base a second time.
class PlaceAtEdges : public Selection, public testing::WithParamInterface<PlaceCase> {};

// The 3 x 3 shape put down at and over the edges of the 12 x 8 grid: what
// lands inside is the matching part of the shape, the rest is left out.
TEST_P(PlaceAtEdges, LeavesOutWhatLiesOutsideTheGrid) {
  const PlaceCase& c = GetParam();
  // The shape is taken before the area is emptied, first as a scene file and then as a clip, whose
  // grain positions count in rows of 3.
  const SceneSnapshot file = partOfScene(session.currentScene(), kShape);
  const SceneClip shape = *clipOfSceneFile(file);
  // Removes the original so that the grains counted later are those of the paste. It works on the
  // canvas directly and leaves the undo stack empty.
  emptyArea(canvas, kShape);
  ASSERT_TRUE(edits.pasteSceneFile(file, c.topLeft));
  // Fits means that nothing is cut off, so the placed area must be the full 3 by 3 at the
  // requested corner.
  EXPECT_EQ(edits.floatingFits(), (c.placed == CellRect{c.topLeft.x, c.topLeft.y, 3, 3}));
  ASSERT_EQ(edits.place(), !isEmpty(c.placed));
  if (isEmpty(c.placed)) {
    EXPECT_TRUE(edits.floating().has_value()) << "a copy wholly outside keeps floating";
    EXPECT_FALSE(session.undoStack().canUndo());
    return;
  }
  EXPECT_EQ(edits.selection(), c.placed);
  std::vector<std::array<int, 3>> expectedGrains;
  for (uint32_t entry : shape.grains) {
    // Clip position 7 is x = 1, y = 2. With the corner at (-1, -2) that grain lands at (0, 0) and
    // is kept, while the one at position 4 lands at (0, -1) and is left out.
    const CellPoint at{c.topLeft.x + grainPosition(entry) % 3, c.topLeft.y + grainPosition(entry) / 3};
    if (contains(c.placed, at))
      expectedGrains.push_back({at.x - c.placed.x, at.y - c.placed.y, grainType(entry)});
  }
  EXPECT_EQ(grainsIn(canvas, c.placed), expectedGrains);
  // Counts the whole grid, so a grain from outside the placed area that turned up elsewhere would
  // be found.
  EXPECT_EQ(canvas.grainCount(), static_cast<int>(expectedGrains.size()));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) {
      const CellPoint at{c.topLeft.x + x, c.topLeft.y + y};
      if (contains(c.placed, at)) {
        EXPECT_EQ(canvas.cell(at.x, at.y), shape.cells[static_cast<size_t>(y) * 3 + x]) << x << "," << y;
      }
    }
}

// The grid's last column is 11 and its last row 7. A corner at (9, 5) just fits a 3 by 3 shape,
// and one at x = 12 leaves nothing inside.
INSTANTIATE_TEST_SUITE_P(Places, PlaceAtEdges,
                         testing::Values(PlaceCase{"Inside", {5, 2}, {5, 2, 3, 3}},
                                         PlaceCase{"InTheLastCorner", {9, 5}, {9, 5, 3, 3}},
                                         PlaceCase{"OverTheLeftAndTop", {-1, -2}, {0, 0, 2, 1}},
                                         PlaceCase{"OverTheRightAndBottom", {10, 6}, {10, 6, 2, 2}},
                                         PlaceCase{"WhollyOutside", {12, 0}, {12, 0, 0, 0}}),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST_F(Selection, APasteLargerThanTheSceneIsTold) {
  TestEngine big(20, 6);
  // A wall in the far corner of the larger scene, in a column that the grid of 12 cannot take.
  big.cell(19, 5) = 1;
  const std::string path = testScratchPath("big.tolp");
  ASSERT_TRUE(big.admin.saveFile(path.c_str()));
  // The size is reported through the prompts, yet the paste succeeds and floats; placing it then
  // keeps the 12 columns that fit and all 6 rows.
  ASSERT_TRUE(edits.pasteSceneFile(readBytes(path), {0, 0}));
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_EQ(prompts.errors[0], texts.format(TextId::PasteLargerThanScene, {"20", "6", "12", "8"}));
  ASSERT_TRUE(edits.place());
  EXPECT_EQ(edits.selection(), (CellRect{0, 0, 12, 6}));
  std::remove(path.c_str());
}

struct FlipCase {
  const char* name;
  bool horizontally;
  Picture after;
};

class Flip : public Selection, public testing::WithParamInterface<FlipCase> {};

// The shape mirrored in place as one edit, and a floating copy mirrored
// before it is placed: both give the same cells and grains.
TEST_P(Flip, MirrorsCellsAndGrains) {
  const FlipCase& c = GetParam();
  edits.select({1, 1}, {3, 3});
  const SceneClip shape = *clipOfSceneFile(partOfScene(session.currentScene(), kShape));
  // Tests the mirroring by itself first, on a clip that is not tied to the canvas.
  EXPECT_EQ(clipPicture(flipped(shape, c.horizontally)), c.after);

  ASSERT_TRUE(edits.flip(c.horizontally));
  EXPECT_EQ(session.undoStack().undoCount(), 1u);
  const std::vector<uint8_t> flippedInPlace = bytesOf(canvas, kShape);
  const auto grainsInPlace = grainsIn(canvas, kShape);
  EXPECT_EQ(canvas.grainCount(), 3);
  // Brings back the unflipped shape, so the copy below starts from the same cells as the flip in
  // place.
  ASSERT_TRUE(session.undo());

  ASSERT_TRUE(edits.copy());
  ASSERT_TRUE(edits.paste({7, 4}));
  // With a copy floating, the flip applies to the copy and not to the selection.
  ASSERT_TRUE(edits.flip(c.horizontally));
  ASSERT_TRUE(edits.place());
  EXPECT_EQ(bytesOf(canvas, {7, 4, 3, 3}), flippedInPlace);
  EXPECT_EQ(grainsIn(canvas, {7, 4, 3, 3}), grainsInPlace);
}

// Worked out from the rows "##.", "#o#" and "#mo": horizontally each row is reversed, so "#mo"
// becomes "om#"; vertically the order of the rows is reversed.
INSTANTIATE_TEST_SUITE_P(Ways, Flip,
                         testing::Values(FlipCase{"Horizontally", true, {".##", "#o#", "om#"}},
                                         FlipCase{"Vertically", false, {"#mo", "#o#", "##."}}),
                         [](const testing::TestParamInfo<FlipCase>& info) { return info.param.name; });

TEST_F(Selection, FlippingWhatIsTheSameEitherWayIsNoEdit) {
  // An empty area on one background mirrors to itself, so no undo step may appear.
  edits.select({6, 4}, {9, 6});
  EXPECT_FALSE(edits.flip(true));
  EXPECT_FALSE(session.undoStack().canUndo());
}

TEST_F(Selection, EscapeDropsTheFloatingCopyFirstThenTheSelection) {
  edits.selectAll();
  EXPECT_EQ(edits.selection(), (CellRect{0, 0, 12, 8}));
  ASSERT_TRUE(edits.copy());
  ASSERT_TRUE(edits.paste({2, 2}));
  // Each call takes back one stage. The first drops the copy and returns the pointer to the tool,
  // with the selection still there; the second clears the selection.
  edits.deselect();
  EXPECT_FALSE(edits.floating().has_value());
  EXPECT_TRUE(canvas.pointer.userDrawing);
  EXPECT_TRUE(edits.selection().has_value());
  edits.deselect();
  EXPECT_FALSE(edits.selection().has_value());
  EXPECT_FALSE(session.undoStack().canUndo());
}

TEST_F(Selection, ASelectionKeepsToTheGridWhenTheSceneShrinks) {
  // Clipped to the grid: columns -5 to 20 become 0 to 11, and rows 2 to 20 become 2 to 7, which is
  // 6 rows.
  edits.select({-5, 2}, {20, 20});
  EXPECT_EQ(edits.selection(), (CellRect{0, 2, 12, 6}));
  canvas.makeEmptyScene(8, 4);
  // The canvas was changed behind the edits' back, so they must be told before the selection is
  // read. With 4 rows, rows 2 and 3 remain selected; with 2 rows none do, and the selection goes.
  edits.sceneReplaced();
  EXPECT_EQ(edits.selection(), (CellRect{0, 2, 8, 2}));
  canvas.makeEmptyScene(8, 2);
  edits.sceneReplaced();
  EXPECT_FALSE(edits.selection().has_value());
}

// A selection saved as a scene file opens as a scene of its size with the
// source's colours, rules and texts; the barrier moves with its row, and a
// part without it does not open and close.
TEST_F(Selection, SaveSelectionAsWritesAStampThatOpensAsAScene) {
  canvas.setForegroundColour(14, 0x123456);
  canvas.setMove(7, 0, 3, 2);
  canvas.engine.admin.setTitle("shapes");
  canvas.engine.admin.openHole = 1;
  // The selection starts at row 1, so row 2 of the scene is row 1 of the stamp.
  canvas.engine.admin.wallRow = 2;
  const std::string path = testScratchPath("stamp.tolp");
  edits.select({1, 1}, {3, 3});
  prompts.savePaths = {path};
  ASSERT_TRUE(edits.saveSelectionAs());
  StandaloneScene stamp;
  ASSERT_TRUE(stamp.load(readBytes(path)));
  EXPECT_EQ(stamp.admin.width, 3);
  EXPECT_EQ(stamp.admin.height, 3);
  EXPECT_EQ(stamp.admin.colours[14], 0x123456u);
  EXPECT_EQ(stamp.admin.getMove(7, 0, 3), 2);
  EXPECT_STREQ(stamp.admin.getTitle(), "shapes");
  EXPECT_EQ(stamp.admin.wallRow, 1);
  EXPECT_EQ(stamp.admin.openHole, 1);
  // The stamp is 3 by 3, so its cells are the first 9 bytes, row by row.
  EXPECT_EQ(std::vector<uint8_t>(stamp.admin.cells, stamp.admin.cells + 9), bytesOf(canvas, kShape));
  EXPECT_FALSE(session.document().dirty());

  edits.select({1, 3}, {3, 5});  // below the barrier's row
  // The first save used up its path, so the script needs it again; the second stamp replaces the
  // first file.
  prompts.savePaths = {path};
  ASSERT_TRUE(edits.saveSelectionAs());
  ASSERT_TRUE(stamp.load(readBytes(path)));
  EXPECT_EQ(stamp.admin.openHole, 0);
  std::remove(path.c_str());
}

TEST_F(Selection, StampsPasteFromFilesAndOtherFilesAreNamed) {
  const std::string path = testScratchPath("stamp.tolp");
  edits.select({1, 1}, {3, 3});
  prompts.savePaths = {path};
  ASSERT_TRUE(edits.saveSelectionAs());
  prompts.openPath = path;
  ASSERT_TRUE(edits.pasteFromFile({8, 1}));
  ASSERT_TRUE(edits.place());
  EXPECT_EQ(bytesOf(canvas, {8, 1, 3, 3}), bytesOf(canvas, kShape));

  const std::string notAScene = testScratchPath("note.txt");
  std::FILE* file = std::fopen(notAScene.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  // Begins with TOLP4 but holds no scene, so the opening characters alone must not be enough to
  // accept a file.
  std::fputs("TOLP4 but no scene", file);
  std::fclose(file);
  prompts.openPath = notAScene;
  EXPECT_FALSE(edits.pasteFromFile({0, 0}));
  ASSERT_EQ(prompts.errors.size(), 1u);
  // The error has to name the file, and nothing may be left floating after it.
  EXPECT_NE(prompts.errors[0].find(notAScene), std::string::npos);
  EXPECT_FALSE(edits.floating().has_value());
  std::remove(path.c_str());
  std::remove(notAScene.c_str());
}

TEST_F(Selection, ASaveThatFailsIsTold) {
  edits.select({1, 1}, {3, 3});
  const std::string folder = testing::TempDir();  // a folder cannot be replaced by a file
  prompts.savePaths = {folder};
  EXPECT_FALSE(edits.saveSelectionAs());
  ASSERT_EQ(prompts.errors.size(), 1u);
  EXPECT_NE(prompts.errors[0].find(folder), std::string::npos);
}

TEST(SceneClip, APartOutsideTheSceneIsNone) {
  TestEngine scene(8, 8);
  const std::string path = testScratchPath("scene.tolp");
  ASSERT_TRUE(scene.admin.saveFile(path.c_str()));
  // Column 8 is one past the last of 8, and the next rectangle ends at column -1, so neither
  // touches the scene. Three bytes are no scene file and give an empty result too.
  EXPECT_TRUE(partOfScene(readBytes(path), {8, 0, 3, 3}).empty());
  EXPECT_TRUE(partOfScene(readBytes(path), {-3, 2, 3, 3}).empty());
  EXPECT_TRUE(partOfScene({1, 2, 3}, {0, 0, 3, 3}).empty());
  // A rectangle that overlaps is clipped instead: from column 6, 2 of the 5 columns are inside.
  const SceneSnapshot corner = partOfScene(readBytes(path), {6, 6, 5, 5});
  ASSERT_FALSE(corner.empty());
  EXPECT_EQ(clipOfSceneFile(corner)->width, 2);
  std::remove(path.c_str());
}

TEST(SceneClip, ThePictureShowsWhatTheCellsShow) {
  TestEngine scene({"#.", ".o"});
  // The cell bytes 1, 0, 0 and 14 index this table. The top byte of an entry is left out of the
  // picture, so 0x02808080 must come out as 0x808080.
  scene.admin.colours[1] = 0x02808080;
  scene.admin.colours[0] = 0x00000000;
  scene.admin.colours[14] = 0x02FFFF00;
  const std::string path = testScratchPath("scene.tolp");
  ASSERT_TRUE(scene.admin.saveFile(path.c_str()));
  const std::optional<ClipPicture> picture = pictureOfSceneFile(readBytes(path));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->width, 2);
  EXPECT_EQ(picture->pixels, (std::vector<TColor>{0x808080, 0, 0, 0xFFFF00}));
  std::remove(path.c_str());
}

}  // namespace
