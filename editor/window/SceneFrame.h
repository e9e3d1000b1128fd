// The frame the editor shows its scene in: a dark line and a light line
// around the canvas, on a surround of a colour of its own. An empty scene's
// wall border, or any edge of the grid, shows against one of the two lines
// whatever the scene's colours and the zoom.
#pragma once

#include "Controls.h"

class TSceneFrame : public TCustomControl {
public:
  // The surround: the scroll box the frame sits in.
  static constexpr TColor kSurroundColour = 0x5C4E46;  // a slate no scene colour is by default

  explicit TSceneFrame(TComponent* AOwner);

  // Width of each of the two lines, in pixels.
  void setLineWidth(int pixels);
  // How far the canvas sits inside the frame, on each side.
  int border() const { return 2 * lineWidth_; }
  // Sizes the frame around a canvas of width x height pixels, the canvas
  // placed inside it.
  void fit(TControl* canvas, int width, int height);

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;

private:
  int lineWidth_ = 1;
};
