/*
 * Turns colours into pixel values and keeps a table of them, compared with its source on each
 * update.
 */
#include "PixelFormat.h"

#include <cstring>

namespace {

// Scales an 8-bit component into the bits of mask, rounding to the nearest.
uint32_t placeComponent(uint32_t component, uint32_t mask) {
  // An empty mask would leave the loop below no set bit to stop at.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const uint32_t top = mask >> shift;  // all ones: the component's largest value
  // Adding 127, half of 255, rounds: 128 in a five-bit mask is 4095 / 255, so 16.
  return ((component * top + 127) / 255) << shift;
}

}  // namespace

uint32_t PixelFormat::pixelOf(TColor colour) const {
  return opaqueBits | placeComponent(colour & 0xFF, redMask) |
         placeComponent((colour >> 8) & 0xFF, greenMask) | placeComponent((colour >> 16) & 0xFF, blueMask);
}

bool ColourTable::update(const TColor (&colours)[256], const PixelFormat& format) {
  // made_ forces the first build, whatever the colours.
  if (made_ && std::memcmp(source_.data(), colours, sizeof colours) == 0 &&
      sourceFormat_.redMask == format.redMask && sourceFormat_.greenMask == format.greenMask &&
      sourceFormat_.blueMask == format.blueMask && sourceFormat_.opaqueBits == format.opaqueBits)
    return false;
  for (int i = 0; i < 256; ++i) {
    source_[i] = colours[i];
    pixels_[i] = format.pixelOf(colours[i]);
  }
  sourceFormat_ = format;
  made_ = true;
  return true;
}
