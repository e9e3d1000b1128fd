/*
 * Draws a 16 by 16 table of move codes and turns a left click on a cell into a change of that
 * cell. Painting reads the codes from the scene each time and keeps no copy, while clicks write
 * through the GrainRules reference, so a change made elsewhere needs just a repaint to show.
 * Painting takes its geometry from cellBox, and MouseDown computes the inverse, so the two must
 * change together.
 */
#include "MoveTableForm.h"

#include <string>

#include "DialogLayout.h"
#include "FontAndDpi.h"
#include "RulePainting.h"

namespace {

// A light tint per direction, so that the patterns of a table show at a glance.
COLORREF tintOf(int code) {
  // Move codes are not the bits of a neighbour state: right is code 3 here but bit 4 in
  // paintStatePicture, and down is code 4 but bit 8. Code 0 falls to the white default.
  switch (code) {
    case 1: return RGB(205, 225, 255);  // up
    case 2:
    case 3: return RGB(215, 245, 210);  // left, right
    case 4: return RGB(255, 240, 200);  // down
    default: return RGB(255, 255, 255);
  }
}

}  // namespace

TMoveTableGrid::TMoveTableGrid(TComponent* AOwner, GrainRules& rules, const SceneCanvas& scene, int type,
                               int dpi)
    : TCustomControl(AOwner),
      rules_(rules),
      scene_(scene),
      type_(type),
      cell_(scaledForDpi(22, dpi)),
      picture_(scaledForDpi(34, dpi)) {}

void TMoveTableGrid::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.WinClassName = L"TMoveTableGrid";
}

RECT TMoveTableGrid::cellBox(int state, int nibble) const {
  // The pictures take the left column and the headings the top row. At 96 dots per inch state 1,
  // nibble 3 begins at x = 34 + 66 = 100, y = 22 + 22 = 44.
  const int left = picture_ + nibble * cell_;
  const int top = cell_ + state * cell_;
  return {left, top, left + cell_, top + cell_};
}

void TMoveTableGrid::paintStatePicture(HDC dc, int state) {
  const RECT row = cellBox(state, 0);
  // Three squares stacked must fit in one row with 4 pixels to spare: a cell of 22 gives squares
  // of 6.
  const int unit = (cell_ - 4) / 3;
  const int cx = picture_ / 2 - unit / 2;
  const int cy = row.top + cell_ / 2 - unit / 2;
  auto square = [&](int dx, int dy) {
    return RECT{cx + dx * unit, cy + dy * unit, cx + (dx + 1) * unit, cy + (dy + 1) * unit};
  };
  fillBox(dc, square(0, 0), scene_.foregroundColour(type_));
  frameBox(dc, square(0, 0), RGB(96, 96, 96));
  // State 9 is 1 + 8, so the squares above and below the grain are dark.
  const struct { int bit, dx, dy; } sides[] = {{1, 0, -1}, {2, -1, 0}, {4, 1, 0}, {8, 0, 1}};
  for (const auto& side : sides) {
    const RECT box = square(side.dx, side.dy);
    if ((state & side.bit) != 0) fillBox(dc, box, RGB(64, 64, 64));
    frameBox(dc, box, RGB(160, 160, 160));
  }
}

void TMoveTableGrid::Paint() {
  HDC dc = Canvas()->Handle();
  RECT all{0, 0, gridWidth(), gridHeight()};
  fillBox(dc, all, GetSysColor(COLOR_WINDOW));
  TCustomForm* form = GetParentForm(this);
  HGDIOBJ previousFont = form != nullptr ? SelectObject(dc, form->Font()->Handle()) : nullptr;
  for (int nibble = 0; nibble < 16; ++nibble) {
    RECT header = cellBox(0, nibble);
    // The headings have no state of their own, so they borrow the boxes of state 0, moved up one
    // cell.
    OffsetRect(&header, 0, -cell_);
    drawTextIn(dc, header, std::to_string(nibble), GetSysColor(COLOR_GRAYTEXT), true);
  }
  for (int state = 0; state < 16; ++state) {
    paintStatePicture(dc, state);
    for (int nibble = 0; nibble < 16; ++nibble) {
      const int code = scene_.move(type_, state, nibble);
      const RECT box = cellBox(state, nibble);
      fillBox(dc, box, tintOf(code));
      frameBox(dc, box, RGB(200, 200, 200));
      drawTextIn(dc, box, std::string(1, directionLetter(code)),
                 code == 0 ? RGB(150, 150, 150) : RGB(0, 0, 0), true);
    }
  }
  if (previousFont != nullptr) SelectObject(dc, previousFont);
}

void TMoveTableGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // Tested before dividing, because division rounds towards zero: X = 33 would give (33 - 34) / 22
  // = 0 and count as column 0.
  if (Button != mbLeft || X < picture_ || Y < cell_) return;
  const int nibble = (X - picture_) / cell_;
  const int state = (Y - cell_) / cell_;
  if (nibble > 15 || state > 15 || !rules_.cycleMove(type_, state, nibble)) return;
  // No erasing is needed, since Paint fills the whole grid first.
  InvalidateRect(Handle(), nullptr, FALSE);
  if (onTableChanged) onTableChanged();
}

TMoveTableForm::TMoveTableForm(TComponent* AOwner, const EditorTexts& texts, GrainRules& rules,
                               const SceneCanvas& scene, int type)
    : TForm(AOwner) {
  const int dpi = windowDpi(nullptr);
  makeEditorDialog(this, texts.format(TextId::MoveTableTitle, {std::to_string(type)}), texts.language(), dpi);

  // Laid out at 96 dots per inch; the grid's cells are 22 wide, its pictures 34.
  constexpr int kGridWidth = 34 + 16 * 22, kGridHeight = 17 * 22, kTextTop = 12 + kGridHeight + 8;
  grid = new TMoveTableGrid(this, rules, scene, type, dpi);
  grid->SetParent(this);
  // The grid gives its own size, built from parts already scaled; scaling it again would make it
  // too large.
  grid->SetBounds(scaledForDpi(12, dpi), scaledForDpi(12, dpi), grid->gridWidth(), grid->gridHeight());
  place(new TLabel(this), this, dpi, {12, kTextTop, kGridWidth, 16}, texts[TextId::MoveTableLegend]);
  place(new TLabel(this), this, dpi, {12, kTextTop + 18, kGridWidth, 16}, texts[TextId::MoveTableHelp]);
  closeButton = place(new TButton(this), this, dpi, {12 + kGridWidth - 76, kTextTop + 42, 76, 24},
                      texts[TextId::ButtonClose]);
  // Enter and Esc both press Close. Each click has already made its edit, so there is nothing to
  // confirm or take back.
  closeButton->SetDefault(true);
  closeButton->SetCancel(true);
  closeButton->OnClick = [this](TObject*) { SetModalResult(mrOk); };
  SetClientWidth(scaledForDpi(kGridWidth + 24, dpi));
  SetClientHeight(scaledForDpi(kTextTop + 42 + 24 + 12, dpi));
  DoCreate();
}
