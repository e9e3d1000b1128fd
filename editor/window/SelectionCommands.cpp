// Select, copy, paste, flips and stamps in the editor's window: the Edit
// menu's commands, where a paste starts, and the selection and the pasted
// copy drawn over the scene.
#include "CanvasOverlays.h"
#include "EditorForm.h"
#include "MenuCommand.h"
#include "ViewScale.h"

// Sorts the items into three lists for refreshSelectionCommands: those that need a selection,
// those that need a pasted copy, and those that work on either. Paste, Paste from file and Select
// all go into none, so their state is not touched there.
void TEditorForm::buildSelectionCommands(TMenuItem* edit) {
  const EditorTexts& t = texts_;
  selectionItems_.push_back(
      addCommand(edit, t[TextId::MenuCut], {ShortCut('X', {ssCtrl})}, [this] { selection_->cut(); }));
  selectionItems_.push_back(
      addCommand(edit, t[TextId::MenuCopy], {ShortCut('C', {ssCtrl})}, [this] { selection_->copy(); }));
  addCommand(edit, t[TextId::MenuPaste], {ShortCut('V', {ssCtrl})},
             [this] { selection_->paste(pasteCorner()); });
  addCommand(edit, t[TextId::MenuPasteFromFile], {}, [this] { selection_->pasteFromFile(pasteCorner()); });
  selectionItems_.push_back(addCommand(edit, t[TextId::MenuDelete], {ShortCut(VK_DELETE)},
                                       [this] { selection_->deleteSelection(); }));
  edit->Add("-");
  addCommand(edit, t[TextId::MenuSelectAll], {ShortCut('A', {ssCtrl})}, [this] { selection_->selectAll(); });
  eitherItems_.push_back(
      addCommand(edit, t[TextId::MenuDeselect], {ShortCut(VK_ESCAPE)}, [this] { selection_->deselect(); }));
  pastedCopyItems_.push_back(
      addCommand(edit, t[TextId::MenuPlacePaste], {ShortCut(VK_RETURN)}, [this] { placePastedCopy(false); }));
  TMenuItem* move = edit->Add(t[TextId::MenuMovePaste]);
  // The submenu is listed along with its items, so it is greyed as a whole when no copy floats.
  pastedCopyItems_.push_back(move);
  // Steps are in cells with y growing downward, so Up is {0, -1}.
  const std::pair<TextId, std::pair<WORD, CellPoint>> moves[] = {{TextId::MenuMoveLeft, {VK_LEFT, {-1, 0}}},
                                                                 {TextId::MenuMoveRight, {VK_RIGHT, {1, 0}}},
                                                                 {TextId::MenuMoveUp, {VK_UP, {0, -1}}},
                                                                 {TextId::MenuMoveDown, {VK_DOWN, {0, 1}}}};
  for (const auto& [text, keyAndStep] : moves) {
    // A copy for the handler to hold, since the moves table ends with this method.
    const CellPoint step = keyAndStep.second;
    pastedCopyItems_.push_back(addCommand(move, t[text], {ShortCut(keyAndStep.first)},
                                          [this, step] { selection_->nudge(step.x, step.y); }));
  }
  eitherItems_.push_back(
      addCommand(edit, t[TextId::MenuFlipHorizontally], {ShortCut('H')}, [this] { selection_->flip(true); }));
  eitherItems_.push_back(
      addCommand(edit, t[TextId::MenuFlipVertically], {ShortCut('V')}, [this] { selection_->flip(false); }));
}

void TEditorForm::refreshSelectionCommands() {
  const bool floating = selection_->floating().has_value();
  const bool selected = selection_->selection().has_value();
  // A floating copy takes precedence: Cut, Copy and Delete stay off while it is there, even if a
  // selection exists too.
  for (TMenuItem* item : selectionItems_) item->SetEnabled(selected && !floating);
  for (TMenuItem* item : pastedCopyItems_) item->SetEnabled(floating);
  for (TMenuItem* item : eitherItems_) item->SetEnabled(selected || floating);
}

void TEditorForm::selectionChanged() {
  refreshSelectionCommands();
  canvas->repaint();
  // The size and place are shown only for a selection without a floating copy; otherwise the panel
  // keeps its text.
  if (const std::optional<CellRect>& area = selection_->selection(); area && !selection_->floating())
    statusBar->SetPanelText(
        0, texts_.format(TextId::StatusSelection, {std::to_string(area->width), std::to_string(area->height),
                                                   std::to_string(area->x), std::to_string(area->y)}));
}

// Picks the top left cell of a paste: the cell under the pointer if it is over the canvas, else
// the corner of the selection, else the first cell in view.
CellPoint TEditorForm::pasteCorner() {
  POINT pointer{};
  GetCursorPos(&pointer);
  ScreenToClient(canvas->Handle(), &pointer);
  RECT client{};
  GetClientRect(canvas->Handle(), &client);
  // PtInRect leaves out the right and bottom edges, so a client 100 wide takes x from 0 to 99.
  if (PtInRect(&client, pointer)) {
    int x = pointer.x, y = pointer.y;
    // Changes x and y in place from pixels to cells.
    canvas->transXY(x, y);
    return {x, y};
  }
  if (const std::optional<CellRect>& area = selection_->selection()) return {area->x, area->y};
  const int border = sceneFrame->border();
  // The scroll position counts the frame's border, which is taken off first. With border 2 and
  // zoom 4, a scroll of 42 gives cell 10; a scroll of 1 would go below zero and is held at cell 0.
  return {std::max(0, sceneBox->ScrollX() - border) / zoom_,
          std::max(0, sceneBox->ScrollY() - border) / zoom_};
}

void TEditorForm::placePastedCopy(bool byPress) {
  // Asked before placing, while the copy still floats.
  const bool clipped = !selection_->floatingFits();
  // If nothing was placed, the status bar is left alone.
  if (!(byPress ? selection_->pressToPlace() : selection_->place())) return;
  if (clipped) statusBar->SetPanelText(0, texts_[TextId::StatusPasteClipped]);
}

// Paints over the scene in order: the shape being dragged, the brush outline, then the floating
// copy or the selection, so later ones cover earlier ones.
void TEditorForm::drawOverlays(HDC dc) {
  const int line = scaledForDpi(1, dpi_);
  if (shapeEnd_ && session_->dragging()) {
    const CellPoint from = session_->dragStart(), to = *shapeEnd_;
    const ToolState& tools = session_->tools();
    std::vector<CellPoint> path{from, to};
    // A rectangle is drawn as a closed path of five points. From (2,3) to (6,5) it runs (2,3),
    // (6,3), (6,5), (2,5) and back to (2,3).
    if (tools.tool == Tool::Rectangle) path = {from, {to.x, from.y}, to, {from.x, to.y}, from};
    drawCellPath(dc, path, zoom_, session_->dragWithLeftButton() ? tools.penWidth : tools.eraserWidth,
                 RGB(255, 255, 0));
  }
  const bool shaping = shapeEnd_ && session_->dragging();
  // The outline gives way to a dragged shape and to a floating copy.
  if (brushAt_ && !shaping && !selection_->floating()) {
    // With no drag under way, the outline is that of the left button's tool.
    const bool left = !session_->dragging() || session_->dragWithLeftButton();
    const std::optional<CellRect> brush =
        brushArea(session_->tools(), left, *brushAt_, canvas->getInnerWidth(), canvas->getInnerHeight());
    if (brush) frameCells(dc, *brush, zoom_, RGB(0, 0, 0), RGB(255, 255, 255), line);
  }
  if (const std::optional<FloatingCopy>& copy = selection_->floating()) {
    // Drawn before its frame, so that the frame stays visible on top.
    drawClip(dc, copy->clip, copy->topLeft, zoom_, *canvas);
    // Red where part of it would be left out.
    frameCells(dc, copy->area(), zoom_, selection_->floatingFits() ? RGB(0, 0, 0) : RGB(255, 0, 0),
               RGB(255, 255, 0), line);
  } else if (const std::optional<CellRect>& area = selection_->selection()) {
    frameCells(dc, *area, zoom_, RGB(255, 255, 255), RGB(0, 0, 0), line);
  }
}
