// TControl: bounds, parent, visibility and the mouse messages.
#include <windowsx.h>

#include "Controls.h"

namespace {

TShiftState keysToShiftState(WPARAM keys) {
  TShiftState shift;
  if (keys & MK_SHIFT) shift << ssShift;
  if (keys & MK_CONTROL) shift << ssCtrl;
  if (keys & MK_LBUTTON) shift << ssLeft;
  if (keys & MK_RBUTTON) shift << ssRight;
  if (keys & MK_MBUTTON) shift << ssMiddle;
  // The key flags of a mouse message have no bit for Alt, so its state is asked for; a negative
  // value means the key is down.
  if (GetKeyState(VK_MENU) < 0) shift << ssAlt;
  return shift;
}

}  // namespace

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  // Takes the control off its parent's list, which would otherwise keep a pointer to a deleted
  // object. The call is qualified because the derived parts are already gone here.
  TControl::SetParent(nullptr);
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  // The old parent lets go before the new one takes the control, so it is never listed under both.
  if (FParent != nullptr) FParent->RemoveControl(this);
  FParent = AParent;
  if (AParent != nullptr) AParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  UpdateBounds(ALeft, ATop, AWidth, AHeight);
}

void TControl::UpdateBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
}

bool TControl::Showing() const {
  // Asks upwards parent by parent; a control without a parent is not showing unless its class
  // overrides this, so the top of the chain must answer for itself.
  return FVisible && FParent != nullptr && FParent->Showing();
}

void TControl::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Invalidate();
}

// Every message gets the default handling; mouse messages then reach the
// handlers with the client coordinates (negative outside a capturing window).
void TControl::Dispatch(TMessage& Message) {
  // Runs first, so Message.Result is already set when the mouse handlers are called.
  DefaultHandler(Message);
  // The range ends before WM_MOUSEWHEEL, whose position is in screen coordinates, not client ones.
  if (Message.Msg < WM_MOUSEFIRST || Message.Msg > WM_MBUTTONDBLCLK) return;
  // The macro keeps the sign: a low word of 0xFFFB gives -5, where LOWORD would give 65531.
  int x = GET_X_LPARAM(Message.LParam);
  int y = GET_Y_LPARAM(Message.LParam);
  TShiftState shift = keysToShiftState(Message.WParam);
  switch (Message.Msg) {
    case WM_MOUSEMOVE: MouseMove(shift, x, y); break;
    case WM_LBUTTONDOWN: MouseDown(mbLeft, shift, x, y); break;
    case WM_RBUTTONDOWN: MouseDown(mbRight, shift, x, y); break;
    case WM_MBUTTONDOWN: MouseDown(mbMiddle, shift, x, y); break;
    // The second press of a double click comes as this message in place of a button-down, so
    // handlers see down, up, down with ssDouble, up.
    case WM_LBUTTONDBLCLK: MouseDown(mbLeft, shift << ssDouble, x, y); break;
    case WM_RBUTTONDBLCLK: MouseDown(mbRight, shift << ssDouble, x, y); break;
    case WM_MBUTTONDBLCLK: MouseDown(mbMiddle, shift << ssDouble, x, y); break;
    // On release the key flags no longer include the button let go, so Shift lacks ssLeft here;
    // Button tells which one it was.
    case WM_LBUTTONUP: MouseUp(mbLeft, shift, x, y); break;
    case WM_RBUTTONUP: MouseUp(mbRight, shift, x, y); break;
    case WM_MBUTTONUP: MouseUp(mbMiddle, shift, x, y); break;
    default: break;
  }
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}
