// Pixels of a TrueColor visual from the engine's colours.
#pragma once

#include <array>
#include <cstdint>

#include "Tolpadmin.h"

// Where red, green and blue sit in a pixel value, as the visual's masks say.
struct PixelFormat {
  uint32_t redMask = 0xFF0000;
  uint32_t greenMask = 0x00FF00;
  uint32_t blueMask = 0x0000FF;
  // Bits set in every pixel: the alpha of a 32-bit visual, so that a
  // compositor shows the picture opaque.
  uint32_t opaqueBits = 0;

  // The pixel value of a TColor (0x00BBGGRR); the flag byte is ignored.
  uint32_t pixelOf(TColor colour) const;
};

// The 256 cell bytes' pixel values, rebuilt only when the scene's colours change.
class ColourTable {
public:
  // True when the table had to be rebuilt.
  bool update(const TColor (&colours)[256], const PixelFormat& format);
  uint32_t operator[](uint8_t cell) const { return pixels_[cell]; }

private:
  std::array<uint32_t, 256> pixels_{};
  std::array<TColor, 256> source_{};
  PixelFormat sourceFormat_{};
  bool made_ = false;
};
