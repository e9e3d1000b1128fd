/*
 * Paints two nested outlines around a canvas and sizes itself to leave room for them. setLineWidth
 * only repaints, so fit has to be called again for the canvas to follow a new border.
 */
#include "SceneFrame.h"

#include <algorithm>

TSceneFrame::TSceneFrame(TComponent* AOwner) : TCustomControl(AOwner) {}

void TSceneFrame::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.WinClassName = L"TSceneFrame";
}

void TSceneFrame::setLineWidth(int pixels) {
  lineWidth_ = std::max(1, pixels);
  Invalidate();
}

void TSceneFrame::fit(TControl* canvas, int width, int height) {
  SetBounds(Left(), Top(), width + 2 * border(), height + 2 * border());
  canvas->SetBounds(border(), border(), width, height);
}

// Both lines every time: the frame's window is not always erased before it
// is painted.
void TSceneFrame::Paint() {
  RECT line{0, 0, Width(), Height()};
  for (COLORREF colour : {RGB(0, 0, 0), RGB(255, 255, 255)}) {
    HBRUSH brush = CreateSolidBrush(colour);
    for (int i = 0; i < lineWidth_; ++i) {
      // With lineWidth_ 2, black fills rings 0 and 1 and white rings 2 and 3; the canvas starts at
      // pixel 4, which is border().
      FrameRect(Canvas()->Handle(), &line, brush);
      InflateRect(&line, -1, -1);
    }
    DeleteObject(brush);
  }
}
