// Pointer drawing and the operations on cells, grains and move tables.
#include "Tolpcanvas.h"

void TTolpCanvas::mouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FOnMouseDown) FOnMouseDown(this, Button, Shift, X, Y);
}

void TTolpCanvas::mouseMove(TObject*, TShiftState Shift, int X, int Y) {
  if (FOnMouseMove) FOnMouseMove(this, Shift, X, Y);
}

void TTolpCanvas::mouseUp(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FOnMouseUp) FOnMouseUp(this, Button, Shift, X, Y);
}
