/*
 * Draws a row of icon buttons that stand for menu items and clicks those items. Buttons and
 * separators are kept in buttons_, and layOut keeps boxes_ parallel to it, one box for each entry,
 * for painting, hit tests and tooltips. applyDpi has to run before any button shows, since it
 * draws the icons. refresh copies the items' checked and enabled states, so it must be called
 * after they change. Mouse events move hot_ and pressed_, both -1 for none.
 */
#include "ToolBar.h"

#include <commctrl.h>

#include <algorithm>

#include "EditorTexts.h"
#include "Forms.h"
#include "RulePainting.h"
#include "SysUtils.h"
#include "ViewScale.h"

namespace {

// The icon over the button's ground, greyed for a disabled button.
std::vector<uint32_t> iconOver(const IconPicture& icon, COLORREF ground, bool greyed) {
  // A COLORREF has red in its low byte while the pixels have blue there, so the parts change
  // places: RGB(10, 20, 30) becomes 0x0A141E.
  const uint32_t back =
      static_cast<uint32_t>(GetRValue(ground)) << 16 | GetGValue(ground) << 8 | GetBValue(ground);
  std::vector<uint32_t> pixels(icon.pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    uint32_t c = icon.pixels[i];
    // Only a top byte of zero shows the ground; other pixels are taken as solid, without blending.
    if (c >> 24 == 0) {
      pixels[i] = back;
      continue;
    }
    if (greyed) {
      const uint32_t grey = ((c >> 16 & 255) * 3 + (c >> 8 & 255) * 6 + (c & 255)) / 10;
      // Two parts of 200 to one of grey keep the result between 133 for black and 218 for white.
      const uint32_t pale = (grey + 2 * 200) / 3;  // washed toward the ground
      c = pale << 16 | pale << 8 | pale;
    }
    pixels[i] = c & 0xFFFFFF;
  }
  return pixels;
}

}  // namespace

TEditorToolBar::TEditorToolBar(TComponent* AOwner) : TCustomControl(AOwner) {}

void TEditorToolBar::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.WinClassName = L"TEditorToolBar";
}

// item must not be null, as a null item marks a separator. checkedIcon, if given, replaces icon
// while the item is checked.
void TEditorToolBar::addButton(IconId icon, TMenuItem* item, std::optional<IconId> checkedIcon) {
  buttons_.push_back({icon, item, checkedIcon});
  layOut();
}

void TEditorToolBar::addSeparator() {
  // IconId::Count is no picture; drawButton returns for a separator before it would look one up.
  buttons_.push_back({IconId::Count, nullptr, std::nullopt});
  layOut();
}

void TEditorToolBar::applyDpi(int dpi) {
  iconSize_ = scaledForDpi(16, dpi);
  padding_ = scaledForDpi(3, dpi);
  separator_ = scaledForDpi(8, dpi);
  // Refilled in the order of IconId, because drawButton uses the id as the index.
  icons_.clear();
  for (int i = 0; i < static_cast<int>(IconId::Count); ++i)
    icons_.push_back(drawIcon(static_cast<IconId>(i), iconSize_));
  SetHeight(iconSize_ + 2 * padding_ + 2 * scaledForDpi(2, dpi));
  // Comes after SetHeight, as the boxes are centred on the new height.
  layOut();
}

// Places the boxes left to right without gaps. With side 22, separator 8 and padding 3, a button,
// a separator and a button take 3 to 25, 25 to 33 and 33 to 55.
void TEditorToolBar::layOut() {
  boxes_.clear();
  const int side = iconSize_ + 2 * padding_;
  const int top = (Height() - side) / 2;
  int left = padding_;
  for (const Button& button : buttons_) {
    const int width = button.item != nullptr ? side : separator_;
    boxes_.push_back({left, top, left + width, top + side});
    left += width;
  }
  showTooltips();
  Invalidate();
}

RECT TEditorToolBar::buttonBox(int index) const {
  return boxes_[static_cast<size_t>(index)];
}

// The item's name without access key and trailing dots, then its first shortcut: a caption
// "&Open..." with Ctrl+O reads "Open (Ctrl+O)". A separator gives an empty text.
std::string TEditorToolBar::tooltip(int index) const {
  const TMenuItem* item = buttons_[static_cast<size_t>(index)].item;
  if (item == nullptr) return "";
  std::string name = withoutAccessKey(item->Caption());
  if (name.size() > 3 && name.compare(name.size() - 3, 3, "...") == 0) name.resize(name.size() - 3);
  if (item->ShortCuts().empty()) return name;
  return name + " (" + ShortCutToText(item->ShortCuts().front()) + ")";
}

// One tool of the form's tooltip window for each button.
void TEditorToolBar::showTooltips() {
  TCustomForm* form = GetParentForm(this);
  // Without a window or a form there is nothing to attach to; a later layOut tries again.
  if (!HandleAllocated() || form == nullptr) return;
  HWND hints = form->HintWindow();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    TOOLINFOW tool{};
    // The size without the structure's last field, which older common controls would refuse.
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = i + 1;
    // Removes the tool of an earlier layout first, so that repeated calls do not pile up tools
    // with old boxes and texts.
    SendMessageW(hints, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (buttons_[i].item == nullptr) continue;
    std::wstring text = Utf8ToWide(tooltip(static_cast<int>(i)));
    tool.rect = boxes_[i];
    tool.lpszText = text.data();
    SendMessageW(hints, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void TEditorToolBar::refresh() {
  bool changed = false;
  for (Button& button : buttons_) {
    if (button.item == nullptr) continue;
    const bool checked = button.item->Checked(), enabled = button.item->Enabled();
    // Repaints only if some state differs, so frequent calls cause no flicker.
    changed = changed || checked != button.checked || enabled != button.enabled;
    button.checked = checked;
    button.enabled = enabled;
  }
  if (changed) Invalidate();
}

int TEditorToolBar::buttonAt(int x, int y) const {
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const RECT& box = boxes_[i];
    // Right and bottom edges are left out, so a shared edge belongs to one button only. Separators
    // are passed over, which gives -1 there.
    if (buttons_[i].item != nullptr && x >= box.left && x < box.right && y >= box.top && y < box.bottom)
      return static_cast<int>(i);
  }
  return -1;
}

void TEditorToolBar::drawButton(HDC dc, int index) const {
  const Button& button = buttons_[static_cast<size_t>(index)];
  const RECT box = boxes_[static_cast<size_t>(index)];
  if (button.item == nullptr) {
    // Two lines of one pixel, dark then light, look like a groove: a box from 25 to 33 has them at
    // 28 and 29.
    const int middle = (box.left + box.right) / 2;
    fillBox(dc, {middle - 1, box.top + padding_, middle, box.bottom - padding_},
            GetSysColor(COLOR_BTNSHADOW));
    fillBox(dc, {middle, box.top + padding_, middle + 1, box.bottom - padding_},
            GetSysColor(COLOR_BTNHIGHLIGHT));
    return;
  }
  // A held button looks pressed only while the pointer is on it, which shows whether letting go
  // would click.
  const bool down = button.enabled && (button.checked || (index == pressed_ && index == hot_));
  const bool hot = button.enabled && index == hot_;
  COLORREF ground = GetSysColor(COLOR_BTNFACE);
  if (down) {
    // A quarter of the highlight's colour over the face.
    const COLORREF mark = GetSysColor(COLOR_HIGHLIGHT);
    ground = RGB((3 * GetRValue(ground) + GetRValue(mark)) / 4, (3 * GetGValue(ground) + GetGValue(mark)) / 4,
                 (3 * GetBValue(ground) + GetBValue(mark)) / 4);
  }
  fillBox(dc, box, ground);
  if (down || hot) frameBox(dc, box, GetSysColor(down ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
  const IconId icon = button.checked && button.checkedIcon ? *button.checkedIcon : button.icon;
  const IconPicture& picture = icons_[static_cast<size_t>(icon)];
  const std::vector<uint32_t> pixels = iconOver(picture, ground, !button.enabled);
  const RECT iconBox{box.left + padding_, box.top + padding_, box.left + padding_ + picture.size,
                     box.top + padding_ + picture.size};
  drawPixels(dc, iconBox, pixels.data(), picture.size, picture.size);
}

void TEditorToolBar::Paint() {
  HDC dc = Canvas()->Handle();
  RECT client{};
  GetClientRect(Handle(), &client);
  fillBox(dc, client, GetSysColor(COLOR_BTNFACE));
  fillBox(dc, {client.left, client.bottom - 1, client.right, client.bottom}, GetSysColor(COLOR_BTNSHADOW));
  if (icons_.empty()) return;
  for (int i = 0; i < buttonCount(); ++i) drawButton(dc, i);
}

void TEditorToolBar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_MOUSELEAVE:
      // Windows ends the tracking with this message, so the next MouseMove has to ask for it
      // again.
      tracking_ = false;
      hot_ = -1;
      Invalidate();
      break;
    case WM_SIZE:
      // The base class goes first, so that layOut works with the new size.
      TCustomControl::Dispatch(Message);
      layOut();
      break;
    default: TCustomControl::Dispatch(Message); break;
  }
}

void TEditorToolBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  pressed_ = buttonAt(X, Y);
  // The capture brings the release here even when the pointer has left the bar.
  if (pressed_ >= 0) SetCapture(Handle());
  Invalidate();
}

void TEditorToolBar::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!tracking_) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
    tracking_ = TrackMouseEvent(&track) != FALSE;
  }
  const int hot = buttonAt(X, Y);
  if (hot != hot_) {
    hot_ = hot;
    Invalidate();
  }
}

void TEditorToolBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || pressed_ < 0) return;
  const int pressed = pressed_;
  // Cleared before the click, because the command may open a dialog and the button must not stay
  // pressed meanwhile.
  pressed_ = -1;
  ReleaseCapture();
  Invalidate();
  TMenuItem* item = buttons_[static_cast<size_t>(pressed)].item;
  // Letting go elsewhere cancels the click. The item's state is asked afresh, not taken from the
  // last refresh.
  if (buttonAt(X, Y) == pressed && item->Enabled()) item->Click();
}
