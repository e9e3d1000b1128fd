// TScrollBox: scroll bars of its own window moving its child controls.
#include "ScrollBox.h"

#include <algorithm>

namespace {
constexpr int kLineStep = 16;
}  // namespace

TScrollBox::TScrollBox(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 185, 41);
}

void TScrollBox::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WinClassName = L"TScrollBox";
  Params.Style |= WS_HSCROLL | WS_VSCROLL;
}

// UpdateBars puts the children all at one position rather than side by side, so the content is as
// wide as the widest visible child and as high as the highest. Children of 300x50 and 100x200 give
// 300x200; with no visible child both sizes are 0.
SIZE TScrollBox::ContentSize() const {
  SIZE size{0, 0};
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl* child = Controls(i);
    if (!child->Visible()) continue;
    size.cx = std::max<LONG>(size.cx, child->Width());
    size.cy = std::max<LONG>(size.cy, child->Height());
  }
  return size;
}

void TScrollBox::ContentChanged() {
  UpdateBars();
}

// Values out of range are accepted, since UpdateBars clamps them. While there is no window they
// are kept as given, until an update finds one.
void TScrollBox::ScrollTo(int X, int Y) {
  FScrollX = X;
  FScrollY = Y;
  UpdateBars();
}

// Sets the bars for the content and the client area, then places the
// children. Showing or hiding a bar changes the client area, so the
// ranges are set until they hold.
void TScrollBox::UpdateBars() {
  // Showing or hiding a bar makes the system send WM_SIZE from within SetScrollInfo, and Dispatch
  // answers that with UpdateBars. The flag ends such a nested call at once.
  if (!HandleAllocated() || FUpdating) return;
  FUpdating = true;
  const SIZE content = ContentSize();
  RECT client{};
  for (int pass = 0; pass < 3; ++pass) {
    GetClientRect(Handle(), &client);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    FScrollX = std::clamp(FScrollX, 0, std::max<int>(0, content.cx - client.right));
    FScrollY = std::clamp(FScrollY, 0, std::max<int>(0, content.cy - client.bottom));
    // A bar's highest position is nMax - nPage + 1, with nMax the last pixel rather than the size.
    // Content of 500 in a client width of 200 gives 499 - 200 + 1 = 300, the same limit as the
    // clamp above.
    info.nMax = content.cx - 1;
    info.nPage = static_cast<UINT>(client.right);
    info.nPos = FScrollX;
    SetScrollInfo(Handle(), SB_HORZ, &info, TRUE);
    info.nMax = content.cy - 1;
    info.nPage = static_cast<UINT>(client.bottom);
    info.nPos = FScrollY;
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
  }
  GetClientRect(Handle(), &client);
  // Content 100 wide in an area of 300 starts at 100; wider content scrolled by 40 starts at -40.
  const int left = content.cx < client.right ? (client.right - content.cx) / 2 : -FScrollX;
  const int top = content.cy < client.bottom ? (client.bottom - content.cy) / 2 : -FScrollY;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    child->SetBounds(left, top, child->Width(), child->Height());
  }
  Invalidate();
  FUpdating = false;
}

void TScrollBox::Scroll(int Bar, WORD Request) {
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(Handle(), Bar, &info);
  int position = info.nPos;
  const int page = static_cast<int>(info.nPage);
  switch (Request) {
    case SB_LINEUP: position -= kLineStep; break;
    case SB_LINEDOWN: position += kLineStep; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    // nTrackPos has 32 bits, while the position in the message itself has only 16.
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    // This lies past the last reachable position; UpdateBars clamps it.
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
  }
  if (Bar == SB_HORZ)
    FScrollX = position;
  else
    FScrollY = position;
  UpdateBars();
}

void TScrollBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_HSCROLL: Scroll(SB_HORZ, LOWORD(Message.WParam)); break;
    case WM_VSCROLL: Scroll(SB_VERT, LOWORD(Message.WParam)); break;
    case WM_MOUSEWHEEL: {
      const int notches = GET_WHEEL_DELTA_WPARAM(Message.WParam) / WHEEL_DELTA;
      // A positive delta means up: one notch takes off 3 * 16 = 48 pixels.
      FScrollY -= notches * 3 * kLineStep;
      UpdateBars();
      break;
    }
    case WM_SIZE:
      TWinControl::Dispatch(Message);
      UpdateBars();
      break;
    default: TWinControl::Dispatch(Message); break;
  }
}
