/*
 * Shows the grain types in a list drawn by the control itself and lets the user change the rule of
 * the chosen one. Choosing a row calls back into the form, whose refresh() reads the rows from the
 * scene again and fills the label, the boxes and the list from them. Changes go through the rule
 * painting or, for undo and redo, the session, and each is followed by the same refresh(), so the
 * controls keep no state of the rules themselves. While the table editor is open, refresh()
 * reaches it too.
 */
#include "GrainTypesForm.h"

#include <algorithm>
#include <string>
#include <utility>

#include "DialogLayout.h"
#include "FontAndDpi.h"
#include "MoveTableForm.h"
#include "RulePainting.h"
#include "RuleTemplates.h"

// The sizes are for 96 dots per inch and are scaled once, here: at 192 a row is 44 pixels high,
// the swatch 28 and the rule's name starts at 192.
TGrainTypeList::TGrainTypeList(TComponent* AOwner, int dpi)
    : TCustomControl(AOwner),
      row_(scaledForDpi(22, dpi)),
      swatch_(scaledForDpi(14, dpi)),
      ruleLeft_(scaledForDpi(96, dpi)) {
  SetTabStop(true);
}

void TGrainTypeList::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.WinClassName = L"TGrainTypeList";
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// Leaves the selection alone and does not call onSelect; the form's refresh() calls this from
// within onSelect, and would otherwise call itself without end.
void TGrainTypeList::setRows(std::vector<GrainTypeRow> rows) {
  rows_ = std::move(rows);
  Invalidate();
}

// Ignores numbers that are no grain type and the type already chosen, so callers need not check.
// selected_ is set before onSelect because the handler reads it.
void TGrainTypeList::select(int type) {
  if (!isGrainType(type) || type == selected_) return;
  selected_ = type;
  Invalidate();
  if (onSelect) onSelect();
}

// A row's place follows from its type number, not from its index in rows_: with rows of 22 pixels,
// type 3 covers 66 to 88. MouseDown() relies on the same rule.
RECT TGrainTypeList::rowBox(int type) const {
  return {0, type * row_, Width(), (type + 1) * row_};
}

void TGrainTypeList::Paint() {
  HDC dc = Canvas()->Handle();
  RECT client{};
  GetClientRect(Handle(), &client);
  fillBox(dc, client, GetSysColor(COLOR_WINDOW));
  TCustomForm* form = GetParentForm(this);
  HGDIOBJ previousFont = form != nullptr ? SelectObject(dc, form->Font()->Handle()) : nullptr;
  // Centres the swatch in the row: (22 - 14) / 2 leaves 4 pixels above and below, and the same gap
  // is used beside it.
  const int gap = (row_ - swatch_) / 2;
  for (const GrainTypeRow& row : rows_) {
    RECT box = rowBox(row.type);
    box.right = client.right;
    const bool chosen = row.type == selected_;
    if (chosen) fillBox(dc, box, GetSysColor(COLOR_HIGHLIGHT));
    const COLORREF text = chosen      ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                          : row.grain ? GetSysColor(COLOR_WINDOWTEXT)
                                      : GetSysColor(COLOR_GRAYTEXT);
    const RECT swatch{box.left + gap, box.top + gap, box.left + gap + swatch_, box.top + gap + swatch_};
    // A COLORREF keeps its colour in the low 24 bits, so the highest byte is cut off.
    fillBox(dc, swatch, row.colour & 0xFFFFFF);
    frameBox(dc, swatch, RGB(96, 96, 96));
    drawTextIn(dc, {swatch.right + gap, box.top, ruleLeft_, box.bottom}, row.label, text, false);
    drawTextIn(dc, {ruleLeft_, box.top, box.right - gap, box.bottom}, row.ruleName, text, false);
    if (chosen && GetFocus() == Handle()) DrawFocusRect(dc, &box);
  }
  if (previousFont != nullptr) SelectObject(dc, previousFont);
}

void TGrainTypeList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  SetFocus(Handle());
  // Division rounds toward zero, so without the test a Y of -5 would choose row 0. A click below
  // the last row gives a number that select() turns down.
  if (Button == mbLeft && Y >= 0) select(Y / row_);
}

void TGrainTypeList::KeyDown(WORD& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  switch (Key) {
    case VK_UP: select(std::max(selected_ - 1, ToolState::kFirstGrainType)); break;
    case VK_DOWN: select(std::min(selected_ + 1, ToolState::kLastGrainType)); break;
    case VK_HOME: select(ToolState::kFirstGrainType); break;
    case VK_END: select(ToolState::kLastGrainType); break;
    default: return;
  }
  // Marks the key as handled, even when the selection was already at the end; other keys return
  // above and stay untouched.
  Key = 0;
}

void TGrainTypeList::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    // The arrow keys choose rows instead of moving the focus.
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS; break;
    // The focus rectangle is drawn only while the list has the focus, so gaining or losing it
    // needs a repaint.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Invalidate();
      TCustomControl::Dispatch(Message);
      break;
    default: TCustomControl::Dispatch(Message); break;
  }
}

TGrainTypesForm::TGrainTypesForm(TComponent* AOwner, const EditorTexts& texts, EditorSession& session,
                                 SceneCanvas& scene)
    : TForm(AOwner), texts_(texts), session_(session), scene_(scene), rules_(session, scene) {
  const int dpi = windowDpi(nullptr);
  makeEditorDialog(this, texts[TextId::GrainTypesTitle], texts.language(), dpi);

  // Laid out at 96 dots per inch: the list at the left, the choices beside it.
  typeList = place(new TGrainTypeList(this, dpi), this, dpi, {12, 12, 284, 16 * 22 + 4}, "");
  constexpr int kRight = 310, kRightWidth = 236;
  ruleLabel = place(new TLabel(this), this, dpi, {kRight, 14, kRightWidth, 16}, "");
  ruleChoice = place(new TComboBox(this), this, dpi, {kRight, 32, kRightWidth, 200}, "");
  place(new TLabel(this), this, dpi, {kRight, 74, kRightWidth, 16}, texts[TextId::GrainTypeCopyFrom]);
  copySource = place(new TComboBox(this), this, dpi, {kRight, 92, 150, 300}, "");
  copyButton = place(new TButton(this), this, dpi, {kRight + 160, 91, 76, 24}, texts[TextId::ButtonCopy]);
  editTableButton =
      place(new TButton(this), this, dpi, {kRight, 136, 130, 24}, texts[TextId::ButtonEditTable]);
  // The button ends level with the list: 344 + 24 and 12 + 356 are both 368, and the client height
  // of 380 leaves a margin of 12.
  closeButton = place(new TButton(this), this, dpi, {kRight + kRightWidth - 76, 16 * 22 - 8, 76, 24},
                      texts[TextId::ButtonClose]);
  closeButton->SetDefault(true);
  closeButton->SetCancel(true);
  SetClientWidth(scaledForDpi(kRight + kRightWidth + 12, dpi));
  SetClientHeight(scaledForDpi(16 * 22 + 28, dpi));
  setTabOrder({typeList, ruleChoice, copySource, copyButton, editTableButton, closeButton});

  std::vector<std::string> names;
  for (int k = 0; k < kRuleTemplateCount; ++k) names.emplace_back(texts[ruleNameText(k)]);
  // The own table comes after the templates, at index kRuleTemplateCount; refresh() counts on
  // that.
  names.emplace_back(texts[ruleNameText(kOwnTable)]);
  ruleChoice->SetItems(names);

  typeList->onSelect = [this] { refresh(); };
  ruleChoice->OnChange = [this](TObject*) { chooseRule(); };
  copyButton->OnClick = [this](TObject*) {
    rules_.copyRules(typeList->selected(), copySource->ItemIndex());
    refresh();
  };
  editTableButton->OnClick = [this](TObject*) { editTable(); };
  closeButton->OnClick = [this](TObject*) { SetModalResult(mrOk); };
  // Fills copySource, so its first entry can be chosen only after this.
  refresh();
  copySource->SetItemIndex(0);
  DoCreate();
}

// Uses the type number as an index into the rows, so they must come in type order from 0. The rows
// are moved into the list only after the last read of them.
void TGrainTypesForm::refresh() {
  std::vector<GrainTypeRow> rows = grainTypeRows(scene_, texts_);
  const int type = typeList->selected();
  ruleLabel->SetCaption(texts_.format(TextId::GrainTypeRule, {std::to_string(type)}));
  const int rule = rows[type].ruleTemplate;
  ruleChoice->SetItemIndex(rule == kOwnTable ? kRuleTemplateCount : rule);
  std::vector<std::string> labels;
  for (const GrainTypeRow& row : rows) labels.push_back(row.label);
  // Replacing the items can lose the choice, so it is remembered and set again.
  const int source = copySource->ItemIndex();
  copySource->SetItems(labels);
  copySource->SetItemIndex(source);
  typeList->setRows(std::move(rows));
  if (tableForm_ != nullptr) tableForm_->refresh();
}

// Takes Ctrl+Z and Ctrl+Y only without Shift and Alt; true tells the caller that the key is used
// up.
bool TGrainTypesForm::undoKey(const MSG& Message) {
  const bool control = GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0;
  if (Message.message != WM_KEYDOWN || !control || (Message.wParam != 'Z' && Message.wParam != 'Y'))
    return false;
  if (Message.wParam == 'Z')
    session_.undo();
  else
    session_.redo();
  refresh();
  return true;
}

// The refresh sets the box from the scene again, so it shows the rule the table has, not merely
// the entry picked.
void TGrainTypesForm::chooseRule() {
  // "Own table" is what a table becomes, not a rule to load.
  rules_.chooseTemplate(typeList->selected(), ruleChoice->ItemIndex());
  refresh();
}

void TGrainTypesForm::editTable() {
  TMoveTableForm table(nullptr, texts_, rules_, scene_, typeList->selected());
  table.grid->onTableChanged = [this] { refresh(); };
  // Set only while ShowModal() runs, so that refresh() reaches the open table; it must be cleared
  // afterwards because the form is a local object.
  tableForm_ = &table;
  table.ShowModal();
  tableForm_ = nullptr;
  refresh();
}
