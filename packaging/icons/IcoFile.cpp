#include "IcoFile.h"

#include <cstddef>

namespace {

void put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// A bitmap header and its bottom-up rows: 32-bit colour, then the
// 1-bit mask (set where fully transparent), rows padded to 4 bytes.
std::vector<uint8_t> dibBytes(const IconImage& image) {
  const uint32_t size = static_cast<uint32_t>(image.size);
  const uint32_t maskStride = (size + 31) / 32 * 4;
  std::vector<uint8_t> out;
  put32(out, 40);
  put32(out, size);
  put32(out, size * 2);  // colour and mask, one above the other
  put16(out, 1);
  put16(out, 32);
  put32(out, 0);  // uncompressed
  put32(out, size * size * 4 + maskStride * size);
  for (int i = 0; i < 4; ++i) put32(out, 0);
  for (uint32_t row = size; row-- > 0;)
    for (uint32_t x = 0; x < size; ++x) put32(out, image.pixels[row * size + x]);
  for (uint32_t row = size; row-- > 0;) {
    std::vector<uint8_t> mask(maskStride, 0);
    for (uint32_t x = 0; x < size; ++x)
      if ((image.pixels[row * size + x] >> 24) == 0) mask[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), mask.begin(), mask.end());
  }
  return out;
}

}  // namespace

std::vector<uint8_t> icoBytes(const std::vector<IconImage>& images) {
  std::vector<std::vector<uint8_t>> bodies;
  for (const IconImage& image : images) bodies.push_back(dibBytes(image));

  std::vector<uint8_t> out;
  put16(out, 0);
  put16(out, 1);  // an icon, not a cursor
  put16(out, static_cast<uint32_t>(images.size()));
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int32_t size = images[i].size;
    out.push_back(static_cast<uint8_t>(size >= 256 ? 0 : size));  // 0 stands for 256
    out.push_back(static_cast<uint8_t>(size >= 256 ? 0 : size));
    out.push_back(0);  // no palette
    out.push_back(0);
    put16(out, 1);   // planes
    put16(out, 32);  // bits per pixel
    put32(out, static_cast<uint32_t>(bodies[i].size()));
    put32(out, offset);
    offset += static_cast<uint32_t>(bodies[i].size());
  }
  for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}
