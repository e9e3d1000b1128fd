// The tool bar's icons, drawn by this program at the size the display
// wants (16 pixels at 96 dots per inch, 32 at 192), so that they are sharp at
// any density rather than stretched. Each icon is a few shapes on a grid of
// 16 x 16 units; a pixel takes a shape's colour when its middle lies in the
// shape, so edges fall on whole pixels and nothing is blurred.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum class IconId : uint8_t {
  New,
  Open,
  Save,
  Undo,
  Redo,
  Run,
  Pause,
  Step,
  Rewind,
  Wall,
  Eraser,
  Grains,
  Background,
  Line,
  Rectangle,
  Fill,
  Select,
  Pick,
  ZoomIn,
  ZoomOut,
  ZoomFit,
  Count  // not an icon: the number of icons
};

// size x size pixels, row by row from the top: 0xAARRGGBB, where the alpha
// is 0 (nothing drawn) or 255.
struct IconPicture {
  int size = 0;
  std::vector<uint32_t> pixels;

  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * size + x]; }
};

IconPicture drawIcon(IconId icon, int size);
