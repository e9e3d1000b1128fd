/*
 * Lets the base canvas handle painting and the mouse first and then draws the overlays, since the
 * picture it shows would cover them.
 */
#include "EditorCanvas.h"

void TEditorCanvas::showOverlays() {
  if (drawOverlays && HandleAllocated()) drawOverlays(Canvas()->Handle());
}

void TEditorCanvas::Paint() {
  TTolpCanvas::Paint();
  showOverlays();
}

void TEditorCanvas::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TTolpCanvas::MouseDown(Button, Shift, X, Y);
  showOverlays();
}

void TEditorCanvas::MouseMove(TShiftState Shift, int X, int Y) {
  // Windows ends the tracking with each WM_MOUSELEAVE, so it is asked for again on the next move;
  // a failed request is retried then too.
  if (!trackingLeave_) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
    trackingLeave_ = TrackMouseEvent(&track) != FALSE;
  }
  TTolpCanvas::MouseMove(Shift, X, Y);
  showOverlays();
}

void TEditorCanvas::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_MOUSELEAVE) {
    trackingLeave_ = false;
    if (onPointerLeave) onPointerLeave();
  }
  TTolpCanvas::Dispatch(Message);
}

void TEditorCanvas::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TTolpCanvas::MouseUp(Button, Shift, X, Y);
  showOverlays();
}
