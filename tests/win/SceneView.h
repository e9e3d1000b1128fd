// A control that shows a grain scene the way the grain canvas does: the
// engine's cells are the bitmap's bits, and the palette and the bitmap's
// colour table are made from the engine's colour table.
#pragma once

#include "Controls.h"
#include "Directbitmap.h"
#include "Palette.h"
#include "Tolpadmin.h"

class SceneView : public TCustomControl, public TolpOwner {
public:
  explicit SceneView(TComponent* AOwner) : TCustomControl(AOwner) {}

  // A new grid of w x h cells holding the default scene, in the engine's colours.
  void showDefaultScene(int32_t w, int32_t h);
  // The bitmap to the window, with the palette selected.
  void copyToScreen();

  void setSize() override;
  HPALETTE GetPalette() override { return palette.handle; }

  TolpAdmin admin{this};
  TPalette2 palette;
  TDirectBitmap bitmap;

protected:
  void Paint() override { copyToScreen(); }
};
