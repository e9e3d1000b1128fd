#include "SceneFrame.h"

#include <algorithm>

TSceneFrame::TSceneFrame(TComponent* AOwner) : TCustomControl(AOwner) {
  SetColor(clBlack);
}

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

// The outer line is the background the window is erased with; the light
// one goes inside it.
void TSceneFrame::Paint() {
  RECT light{lineWidth_, lineWidth_, Width() - lineWidth_, Height() - lineWidth_};
  HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
  for (int i = 0; i < lineWidth_; ++i) {
    FrameRect(Canvas()->Handle(), &light, brush);
    InflateRect(&light, -1, -1);
  }
  DeleteObject(brush);
}
