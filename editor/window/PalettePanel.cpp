/*
 * Shows two lists of choices and reports clicks and keys on them through callbacks. The lists do
 * not change their own choice: a click or key calls onChoose, the panel passes it on, and the new
 * choice comes back through show() and setChosen(). TPaletteList handles the mouse, keyboard and
 * focus, and asks the derived list to translate points, boxes and keys into item numbers. The
 * panel stacks both lists and writes a note below them that follows the pointer over the
 * materials.
 */
#include "PalettePanel.h"

#include <algorithm>

#include "Forms.h"
#include "RulePainting.h"
#include "SysUtils.h"
#include "ViewScale.h"

namespace {

// Items of the material list are type numbers, so row 0 is item 1 and the last row is item 15.
constexpr int kWall = 1;
constexpr int kLastType = 15;

// Numbers in black on light colours and in white on dark ones.
COLORREF textOn(TColor colour) {
  // The weights add up to 10, so the sum runs from 0 to 2550 and the limit lies near its middle.
  // Pure green gives 1530 and black text; pure red gives 765 and white text.
  const int light = GetRValue(colour) * 3 + GetGValue(colour) * 6 + GetBValue(colour);
  return light > 1280 ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

// Selects the font of the control's form for the painting; gives back the previous one.
HGDIOBJ useFormFont(HDC dc, TControl* control) {
  // Without a form the result is null and the font stays as it was, so callers restore only a
  // non-null result.
  TCustomForm* form = GetParentForm(control);
  return form != nullptr ? SelectObject(dc, form->Font()->Handle()) : nullptr;
}

}  // namespace

// --- TPaletteList ---

TPaletteList::TPaletteList(TComponent* AOwner, const wchar_t* className)
    : TCustomControl(AOwner), className_(className) {
  SetTabStop(true);
}

void TPaletteList::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Only the pointer is kept, so the name must live as long as the control; both lists pass
  // literals.
  Params.WinClassName = className_;
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TPaletteList::setChosen(int item, bool active) {
  // show() calls this for both lists each time, so an unchanged choice costs no repaint. onChoose
  // is not called from here, which keeps an update by the owner from coming back to it as a new
  // choice.
  if (item == chosen_ && active == active_) return;
  chosen_ = item;
  active_ = active;
  Invalidate();
}

void TPaletteList::frameChosen(HDC dc, RECT box) const {
  const COLORREF colour = GetSysColor(active_ ? COLOR_HIGHLIGHT : COLOR_WINDOWTEXT);
  frameBox(dc, box, colour);
  InflateRect(&box, -1, -1);
  frameBox(dc, box, colour);
}

void TPaletteList::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETDLGCODE: {
      // The arrow keys choose, and Enter changes the colour, instead of the dialog manager's doing.
      const auto* key = reinterpret_cast<const MSG*>(Message.LParam);
      Message.Result = DLGC_WANTARROWS;
      // The message pointer may be null. Claiming Enter alone leaves Tab and Esc to the dialog
      // manager.
      if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
        Message.Result |= DLGC_WANTMESSAGE;
      break;
    }
    // The focus rectangle is part of Paint, so gaining or losing the focus needs a repaint.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Invalidate();
      TCustomControl::Dispatch(Message);
      break;
    case WM_MOUSELEAVE:
      // Windows ends the tracking when it sends this message; clearing the flag lets the next
      // MouseMove ask for it again.
      hovering_ = false;
      if (onHover) onHover(-1);
      break;
    default: TCustomControl::Dispatch(Message); break;
  }
}

void TPaletteList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // A press of any button takes the focus, even outside the items, so that the keys work from then
  // on.
  SetFocus(Handle());
  const int item = itemAt(X, Y);
  if (item < 0 || Button != mbLeft) return;
  // The first press of a double-click has already arrived as a plain one and called onChoose.
  if (Shift.Contains(ssDouble)) {
    if (onOpen) onOpen(item, isOnName(item, X));
  } else if (onChoose) {
    onChoose(item);
  }
}

void TPaletteList::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!hovering_) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
    // If the request fails the flag stays false, and the next move tries again.
    hovering_ = TrackMouseEvent(&track) != FALSE;
  }
  if (onHover) onHover(itemAt(X, Y));
}

void TPaletteList::KeyDown(WORD& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == VK_RETURN) {
    if (chosen_ >= 0 && onOpen) onOpen(chosen_, false);
    // Zero marks the key as handled, here even when no item is chosen.
    Key = 0;
    return;
  }
  const int next = itemAfterKey(chosen_, Key);
  if (next < 0) return;
  // At the end of a list next equals chosen_: the key is used up but no choice is reported.
  if (next != chosen_ && onChoose) onChoose(next);
  Key = 0;
}

// --- TMaterialList ---

TMaterialList::TMaterialList(TComponent* AOwner, const EditorTexts& texts)
    : TPaletteList(AOwner, L"TMaterialList"), texts_(texts) {}

void TMaterialList::setEntries(std::vector<PaletteEntry> entries) {
  entries_ = std::move(entries);
  Invalidate();
}

void TMaterialList::setMetrics(int rowHeight, int swatch, int numberWidth, int markWidth) {
  row_ = rowHeight;
  swatch_ = swatch;
  numberWidth_ = numberWidth;
  markWidth_ = markWidth;
  Invalidate();
}

int TMaterialList::itemAt(int, int y) const {
  // With rows of 20, y = 45 gives 45 / 20 + 1 = 3. A negative y is caught first, as -5 / 20 is 0
  // and would pass for the wall.
  const int type = y >= 0 ? y / row_ + kWall : -1;
  return type >= kWall && type <= kLastType ? type : -1;
}

RECT TMaterialList::itemBox(int item) const {
  RECT client{};
  GetClientRect(const_cast<TMaterialList*>(this)->Handle(), &client);
  return {0, (item - kWall) * row_, client.right, (item - kWall + 1) * row_};
}

int TMaterialList::itemAfterKey(int item, WORD key) const {
  switch (key) {
    case VK_UP: return std::max(item - 1, kWall);
    // With nothing chosen (-1), Down goes to the wall; item + 1 would be 0, which is no row.
    case VK_DOWN: return item < kWall ? kWall : std::min(item + 1, kLastType);
    case VK_HOME: return kWall;
    case VK_END: return kLastType;
    default: return -1;
  }
}

bool TMaterialList::isOnName(int item, int x) const {
  const int gap = (row_ - swatch_) / 2;
  // The wall is left out, so a double-click anywhere on its row is about its colour. With rows of
  // 20, swatches of 14 and a number width of 22, the name counts from x = 6 + 14 + 22 = 42 to the
  // right edge.
  return item != kWall && x >= 2 * gap + swatch_ + numberWidth_;
}

void TMaterialList::Paint() {
  HDC dc = Canvas()->Handle();
  RECT client{};
  GetClientRect(Handle(), &client);
  fillBox(dc, client, GetSysColor(COLOR_WINDOW));
  const HGDIOBJ previousFont = useFormFont(dc, this);
  const int gap = (row_ - swatch_) / 2;
  for (const PaletteEntry& entry : entries_) {
    const RECT box = itemBox(entry.type);
    const bool highlighted = entry.type == chosen_ && active_;
    if (highlighted) fillBox(dc, box, GetSysColor(COLOR_HIGHLIGHT));
    const COLORREF text = GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    const RECT swatch{box.left + gap, box.top + gap, box.left + gap + swatch_, box.top + gap + swatch_};
    fillBox(dc, swatch, entry.colour & 0xFFFFFF);
    frameBox(dc, swatch, RGB(96, 96, 96));
    const int numberRight = swatch.right + numberWidth_;
    if (entry.type != kWall)
      drawTextIn(dc, {swatch.right, box.top, numberRight - gap, box.bottom}, std::to_string(entry.type), text,
                 false);
    // The wall shows no number, so its name moves left into that space.
    const int nameLeft = entry.type == kWall ? swatch.right + gap : numberRight;
    drawTextIn(dc, {nameLeft, box.top, box.right - markWidth_, box.bottom}, entry.name, text, false);
    const std::string mark = lookAlikeMark(entry, texts_);
    if (!mark.empty())
      drawTextIn(dc, {box.right - markWidth_, box.top, box.right - gap, box.bottom}, mark,
                 highlighted ? text : RGB(200, 0, 0), false);
    if (entry.type == chosen_) {
      // A chosen row whose material is not in use gets a frame instead of the filled highlight.
      if (!highlighted) frameChosen(dc, box);
      if (GetFocus() == Handle()) DrawFocusRect(dc, &box);
    }
  }
  if (previousFont != nullptr) SelectObject(dc, previousFont);
}

// --- TBackgroundGrid ---

void TBackgroundGrid::setColours(const std::vector<TColor>& colours) {
  if (colours == colours_) return;
  colours_ = colours;
  Invalidate();
}

int TBackgroundGrid::itemAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= 8 * cell_ || y >= 2 * cell_) return -1;
  // Eight to a row: with cells of 26, the point (60, 30) gives 1 * 8 + 2 = 10, and itemBox(10)
  // starts at (52, 26).
  return y / cell_ * 8 + x / cell_;
}

RECT TBackgroundGrid::itemBox(int item) const {
  const int left = item % 8 * cell_, top = item / 8 * cell_;
  return {left, top, left + cell_, top + cell_};
}

int TBackgroundGrid::itemAfterKey(int item, WORD key) const {
  // With nothing chosen the keys start from item 0. At an edge they stay put and do not wrap:
  // Right on 7 gives 7.
  const int from = std::max(item, 0);
  switch (key) {
    case VK_LEFT: return from % 8 > 0 ? from - 1 : from;
    case VK_RIGHT: return from % 8 < 7 ? from + 1 : from;
    case VK_UP: return from >= 8 ? from - 8 : from;
    case VK_DOWN: return from < 8 ? from + 8 : from;
    case VK_HOME: return 0;
    case VK_END: return 15;
    default: return -1;
  }
}

void TBackgroundGrid::Paint() {
  HDC dc = Canvas()->Handle();
  RECT client{};
  GetClientRect(Handle(), &client);
  fillBox(dc, client, GetSysColor(COLOR_WINDOW));
  const HGDIOBJ previousFont = useFormFont(dc, this);
  // At least 2 pixels, the thickness of the frame frameChosen draws around the swatch.
  const int inset = std::max(2, cell_ / 10);
  for (int b = 0; b < 16; ++b) {
    const RECT box = itemBox(b);
    RECT swatch = box;
    InflateRect(&swatch, -inset, -inset);
    // Paint reads sixteen entries, so setColours must be given at least that many.
    const TColor colour = colours_[static_cast<size_t>(b)] & 0xFFFFFF;
    fillBox(dc, swatch, colour);
    frameBox(dc, swatch, RGB(96, 96, 96));
    drawTextIn(dc, swatch, std::to_string(b), textOn(colour), true);
    if (b == chosen_) {
      frameChosen(dc, box);
      if (GetFocus() == Handle()) {
        RECT focus = box;
        InflateRect(&focus, -2, -2);
        DrawFocusRect(dc, &focus);
      }
    }
  }
  if (previousFont != nullptr) SelectObject(dc, previousFont);
}

// --- TPalettePanel ---

TPalettePanel::TPalettePanel(TComponent* AOwner, const EditorTexts& texts)
    : TCustomControl(AOwner),
      materials(new TMaterialList(this, texts)),
      backgrounds(new TBackgroundGrid(this)),
      texts_(texts) {
  materials->SetParent(this);
  backgrounds->SetParent(this);
  // The panel's callbacks are looked up at the moment of the call, so the owner can set them after
  // construction or leave them empty.
  materials->onChoose = [this](int type) {
    if (onChooseMaterial) onChooseMaterial(type);
  };
  materials->onOpen = [this](int type, bool onName) {
    if (onName && onEditRules)
      onEditRules(type);
    else if (!onName && onChangeColour)
      onChangeColour(true, type);
  };
  materials->onHover = [this](int type) {
    // The note depends on the hovered material, so the panel itself must be painted again.
    hoveredMaterial_ = type;
    Invalidate();
  };
  backgrounds->onChoose = [this](int colour) {
    if (onChooseBackground) onChooseBackground(colour);
  };
  backgrounds->onOpen = [this](int colour, bool) {
    if (onChangeColour) onChangeColour(false, colour);
  };
}

void TPalettePanel::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.WinClassName = L"TPalettePanel";
  // Tab reaches the lists inside.
  Params.ExStyle |= WS_EX_CONTROLPARENT;
}

void TPalettePanel::applyDpi(int dpi) {
  margin_ = scaledForDpi(6, dpi);
  header_ = scaledForDpi(20, dpi);
  SetWidth(scaledForDpi(252, dpi));
  materials->setMetrics(scaledForDpi(20, dpi), scaledForDpi(14, dpi), scaledForDpi(22, dpi),
                        scaledForDpi(42, dpi));
  backgrounds->setCellSize(scaledForDpi(26, dpi));
  // The order matters: the width is set before it is read here, the list is placed before the grid
  // below it, and the cell size is set before the grid is measured. At 96 dots per inch the list
  // is 240 wide, and the grid starts at 26 + 304 + 6 + 20 = 356.
  const int inner = Width() - 2 * margin_;
  materials->SetBounds(margin_, margin_ + header_, inner, scaledForDpi(15 * 20 + 4, dpi));
  const int gridTop = materials->Top() + materials->Height() + margin_ + header_;
  backgrounds->SetBounds(margin_, gridTop, backgrounds->gridWidth(), backgrounds->gridHeight());
  Invalidate();
}

void TPalettePanel::show(std::vector<PaletteEntry> entries, const std::vector<TColor>& backgroundColours,
                         const ToolState& tools) {
  // The panel needs its own copy for note(), taken before the entries are moved into the list.
  entries_ = entries;
  materials->setEntries(std::move(entries));
  backgrounds->setColours(backgroundColours);
  const bool walls = tools.fillWith == FillMaterial::Walls;
  // The grain type stays marked while backgrounds are painted: with type 5 and a background in
  // use, row 5 is framed but not highlighted.
  materials->setChosen(walls ? kWall : tools.grainType, walls || tools.fillWith == FillMaterial::Grains);
  backgrounds->setChosen(tools.background, tools.fillWith == FillMaterial::Background);
  Invalidate();
}

std::string TPalettePanel::note() const {
  // The hovered material goes first, then the chosen one; -1 stands for no hover. The hint is used
  // when neither has a note.
  for (int type : {hoveredMaterial_, materials->chosen()})
    for (const PaletteEntry& entry : entries_)
      if (entry.type == type && !lookAlikeNote(entry, texts_).empty()) return lookAlikeNote(entry, texts_);
  return texts_[TextId::PaletteHint];
}

void TPalettePanel::Paint() {
  HDC dc = Canvas()->Handle();
  RECT client{};
  GetClientRect(Handle(), &client);
  fillBox(dc, client, GetSysColor(COLOR_BTNFACE));
  const HGDIOBJ previousFont = useFormFont(dc, this);
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  drawTextIn(dc, {margin_, margin_, client.right - margin_, margin_ + header_}, texts_[TextId::PaletteGrains],
             text, false);
  const int gridHeader = backgrounds->Top() - header_;
  drawTextIn(dc, {margin_, gridHeader, client.right - margin_, backgrounds->Top()},
             texts_[TextId::PaletteBackgrounds], text, false);
  RECT noteBox{margin_, backgrounds->Top() + backgrounds->Height() + margin_, client.right - margin_,
               client.bottom - margin_};
  const std::wstring wide = Utf8ToWide(note());
  SetTextColor(dc, text);
  SetBkMode(dc, TRANSPARENT);
  // The length counts wide characters, hence the conversion first. The text wraps in the space
  // left under the grid, and DT_NOPREFIX keeps an ampersand visible.
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &noteBox, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  if (previousFont != nullptr) SelectObject(dc, previousFont);
}
