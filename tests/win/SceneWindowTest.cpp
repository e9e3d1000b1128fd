// The default scene shown in a window: every pixel has the colour of the
// palette entry of its cell byte.
#include <gtest/gtest.h>

#include <set>

#include "SceneView.h"
#include "WinTestSupport.h"

namespace {

TEST(SceneWindow, EveryCellShowsInItsColourAtItsPlace) {
  constexpr int32_t kWidth = 240;
  constexpr int32_t kHeight = 260;
  auto* form = new TWinControl(nullptr);
  form->SetBounds(0, 0, kWidth + 20, kHeight + 20);
  auto* view = new SceneView(form);
  view->SetParent(form);
  view->SetBounds(10, 10, kWidth, kHeight);
  form->HandleNeeded();
  view->showDefaultScene(kWidth, kHeight);
  // Paints at once. Invalidate just marks the window, so without this GetPixel could read a
  // surface not yet drawn.
  UpdateWindow(view->Handle());

  const uint8_t* cells = view->bitmap.bits;
  HDC dc = GetDC(view->Handle());
  std::set<COLORREF> seen;
  int mismatches = 0;
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) {
      // Cells lie row by row without padding, which suits a bitmap because 240 is a multiple of
      // four. The cell at x 5, y 2 is byte 485.
      COLORREF expected = rgbOf(view->admin.colours[cells[kWidth * y + x]]);
      COLORREF shown = GetPixel(dc, x, y);
      seen.insert(shown);
      // The counter rises on a mismatch alone. The first one is reported with its place and the
      // others are just counted, which keeps a wholly wrong picture from flooding the output.
      if (shown != expected && mismatches++ == 0)
        ADD_FAILURE() << "first wrong pixel at " << x << "," << y << ": " << std::hex << shown
                      << " instead of " << expected;
    }
  }
  ReleaseDC(view->Handle(), dc);
  EXPECT_EQ(mismatches, 0);
  EXPECT_GE(seen.size(), 3u) << "walls, empty cells and grains";
  delete form;
}

}  // namespace
