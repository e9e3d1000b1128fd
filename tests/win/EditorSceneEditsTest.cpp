// Colours, scene settings and Resize on a real grain canvas and in the
// editor's own dialogs.
#include <gtest/gtest.h>
#include <windows.h>

#include "ColoursForm.h"
#include "EditorOnCanvas.h"
#include "ResizeForm.h"
#include "SceneEdits.h"
#include "SceneSettingsForm.h"
#include "WinTestSupport.h"

namespace {

// Reads the colour from the control's window as painted, not from the scene, so a caller pumps
// messages after a change to let the repaint happen first.
COLORREF shownAt(TWinControl* control, int x, int y) {
  HDC dc = GetDC(control->Handle());
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(control->Handle(), dc);
  return colour;
}

// An empty 64 x 64 scene inside a wall border, one pixel a cell.
class SceneEditsOnCanvas : public EditorOnCanvas {
protected:
  // The base fixture makes the control 300 x 300, which would stretch the scene. At 64 x 64 a
  // pixel's coordinates are its cell's, which the shownAt checks rely on.
  SceneEditsOnCanvas() {
    edits = std::make_unique<SceneEdits>(*session, *scene, texts);
    session->newScene({64, 64, false});
    canvas->SetBounds(0, 0, 64, 64);
    pumpMessages();
  }

  // Holds references to the base's session and scene; as a member of the derived class it is
  // destroyed before them.
  std::unique_ptr<SceneEdits> edits;
};

TEST_F(SceneEditsOnCanvas, AColourChosenInTheColoursDialogShowsAtOnce) {
  ASSERT_EQ(shownAt(canvas, 0, 0), RGB(0x80, 0x80, 0x80));  // the border's wall
  TColoursForm colours(nullptr, texts, *edits, *scene);
  colours.Show();
  std::string asked;
  colours.chooseColour = [&](TColor, const std::string& title) -> std::optional<TColor> {
    asked = title;
    return std::nullopt;  // cancelled
  };
  // True picks a foreground colour, false a background one. A cancelled choice must leave no undo
  // step, or the two undos below would not match the two picks.
  colours.pick(true, 1);
  EXPECT_EQ(asked, "Foreground colour 1");
  EXPECT_FALSE(session->undoStack().canUndo());

  // A TColor has red in its lowest byte, so 0x0000FF is the RGB(0xFF, 0, 0) expected below.
  colours.chooseColour = [](TColor, const std::string&) { return std::optional<TColor>(0x0000FF); };
  colours.pick(true, 1);
  pumpMessages();
  EXPECT_EQ(shownAt(canvas, 0, 0), RGB(0xFF, 0, 0));
  EXPECT_EQ(shownAt(colours.foregroundSwatches[1], 3, 3), RGB(0xFF, 0, 0));
  colours.pick(false, 0);  // the empty cells inside
  pumpMessages();
  EXPECT_EQ(shownAt(canvas, 30, 30), RGB(0xFF, 0, 0));

  // One undo for each colour picked: the background goes back first, then the foreground.
  ASSERT_TRUE(session->undo());
  ASSERT_TRUE(session->undo());
  pumpMessages();
  EXPECT_EQ(shownAt(canvas, 0, 0), RGB(0x80, 0x80, 0x80));
  EXPECT_EQ(shownAt(canvas, 30, 30), RGB(0, 0, 0));
}

TEST_F(SceneEditsOnCanvas, ResizeKeepsTheTopLeftOfTheRealCanvas) {
  canvas->setPixel(5, 5, 0x21, DrawDirect);
  canvas->addTolp(14, 10, 10);
  canvas->addTolp(15, 50, 50);
  canvas->setTitle("kept");
  ASSERT_TRUE(edits->resize(40, 48));
  EXPECT_EQ(canvas->getInnerWidth(), 40);
  EXPECT_EQ(canvas->getInnerHeight(), 48);
  EXPECT_EQ(canvas->getPixel(5, 5, DrawDirect), 0x21);
  // The grain at 50,50 lies outside 40 x 48 and is dropped; the undo below must bring it back.
  ASSERT_EQ(canvas->getTolpCount(), 1);
  // The low bits hold y * width + x, so the same place has a new number after the resize: 10 * 40
  // + 10 = 410, where a width of 64 gave 650.
  EXPECT_EQ(canvas->getTolpInfo(0), (14u << 24) | (10 * 40 + 10));
  EXPECT_EQ(canvas->getTitle(), "kept");
  // Back to one pixel a cell for the new size.
  canvas->SetBounds(0, 0, 40, 48);
  pumpMessages();
  EXPECT_EQ(shownAt(canvas, 5, 5), RGB(0x80, 0x80, 0x80));
  EXPECT_EQ(shownAt(canvas, 10, 10), rgbOf(canvas->getForeColor(14)));

  ASSERT_TRUE(session->undo());
  EXPECT_EQ(canvas->getInnerWidth(), 64);
  EXPECT_EQ(canvas->getTolpCount(), 2);
}

TEST_F(SceneEditsOnCanvas, TheSettingsDialogRefusesABadNumberAndKeepsTheRest) {
  const SceneSettings shown = edits->settings();
  TSceneSettingsForm dialog(nullptr, texts, shown, 64);
  dialog.Show();
  dialog.titleEdit->SetText("Caf\xC3\xA9");  // é: one byte in the system's code page
  dialog.penWidthEdit->SetText("99");
  {
    MessageBoxCatcher boxes;
    dialog.okButton->OnClick(dialog.okButton);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "\"Pen width\" must be a whole number from 1 to 32.");
  }
  // The refused OK leaves the dialog open with its fields as typed, so only the pen width is
  // entered again.
  EXPECT_EQ(dialog.ModalResult(), mrNone);
  dialog.penWidthEdit->SetText("7");
  dialog.okButton->OnClick(dialog.okButton);
  ASSERT_EQ(dialog.ModalResult(), mrOk);
  std::string problem;
  ASSERT_TRUE(edits->applySettings(shown, dialog.settings(), problem));
  EXPECT_EQ(canvas->getTitle(), "Caf\xE9");
  EXPECT_EQ(canvas->getPenWidth(), session->tools().penWidth);
  EXPECT_EQ(session->tools().penWidth, 7);
}

TEST(SceneDialogs, EscapeAnswersTheCancelButton) {
  EditorTexts texts{Language::English};
  TResizeForm dialog(nullptr, texts, {64, 64});
  dialog.Show();
  // The command Windows' dialog keyboard handling sends for Escape, sent here directly without a
  // key press.
  SendMessageW(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(dialog.ModalResult(), mrCancel);
}

}  // namespace
