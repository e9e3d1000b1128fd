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
  TTolpCanvas::MouseMove(Shift, X, Y);
  showOverlays();
}

void TEditorCanvas::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TTolpCanvas::MouseUp(Button, Shift, X, Y);
  showOverlays();
}
