// The grain canvas as the editor shows it: the scene, and over it what the
// editor draws (the selection, a pasted copy, a shape being dragged, the
// brush under the pointer). The overlays are drawn again after every
// picture of the scene the canvas shows: a paint, a drag's drawing, a step.
#pragma once

#include <functional>

#include "Tolpcanvas.h"

class TEditorCanvas : public TTolpCanvas {
public:
  using TTolpCanvas::TTolpCanvas;

  // Draws the overlays on the canvas's device context.
  std::function<void(HDC)> drawOverlays;
  // The pointer left the canvas.
  std::function<void()> onPointerLeave;

  // The overlays again over the picture shown (after a step showed one).
  void showOverlays();
  // The scene and its overlays again (after the overlays changed).
  void repaint() { Paint(); }

  void Paint() override;
  void Dispatch(TMessage& Message) override;

protected:
  // The canvas draws with the pointer and shows the result; the overlays follow.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  bool trackingLeave_ = false;
};
