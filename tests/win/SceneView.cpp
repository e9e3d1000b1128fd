/*
 * Lets the engine work directly on the bitmap's bits, so a step needs no copying before the
 * picture is painted.
 */
#include "SceneView.h"

void SceneView::showDefaultScene(int32_t w, int32_t h) {
  bitmap.createBmp(w, h);
  admin.width = bitmap.width;
  admin.height = bitmap.height;
  admin.cells = bitmap.bits;
  admin.buildScene();
  for (int32_t i = 0; i < 256; ++i) palette.setColor(i, admin.colours[i]);
  palette.createPalette(256);
  bitmap.setPalette(&palette);
  Invalidate();
}

void SceneView::setSize() {
  bitmap.createBmp(admin.width, admin.height);
  // The engine's pointer must follow the bitmap, whose bits were just made anew.
  admin.cells = bitmap.bits;
}

void SceneView::copyToScreen() {
  HDC dc = Canvas()->Handle();
  HPALETTE previous = SelectPalette(dc, palette.handle, FALSE);
  bitmap.paintTo(dc, 0, 0);
  SelectPalette(dc, previous, FALSE);
}
