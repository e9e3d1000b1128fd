/*
 * Each bytes() sizes a zeroed buffer from the real contents, writes the fields low byte first at
 * fixed offsets, copies the variable sections and appends trailing. Count and length overrides
 * change only the stored number, not the layout, so a file can contradict itself. put16 and put32
 * throw std::out_of_range past the buffer's end.
 */
#include "SceneLayout.h"

#include <cstring>

namespace {

// Keeps the low 16 bits: 0x1234 becomes the bytes 34 12, and -1 becomes FF FF.
void put16(std::vector<uint8_t>& file, size_t offset, int64_t value) {
  file.at(offset) = static_cast<uint8_t>(value);
  file.at(offset + 1) = static_cast<uint8_t>(value >> 8);
}

void put32(std::vector<uint8_t>& file, size_t offset, int64_t value) {
  for (int k = 0; k < 4; ++k) file.at(offset + k) = static_cast<uint8_t>(value >> (8 * k));
}

void putBytes(std::vector<uint8_t>& file, size_t offset, const void* data, size_t size) {
  // An empty block may start right at the buffer's end, where at() would throw. Only the start is
  // checked, so the buffer must already hold size bytes from offset.
  if (size > 0) std::memcpy(&file.at(offset), data, size);
}

size_t gridSize(int32_t width, int32_t height, const std::vector<uint8_t>& grid) {
  if (!grid.empty()) return grid.size();
  // Widening before the product keeps large sizes from overflowing int32_t; a zero or negative
  // side gives no default grid.
  return width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
}

}  // namespace

std::vector<uint8_t> V4Layout::bytes() const {
  const size_t gridBytes = gridSize(width, height, grid);
  std::vector<uint8_t> file(gridOffset() + gridBytes, 0);
  putBytes(file, 0, "TOLP4", 5);
  put16(file, 5 + 0, width);
  put16(file, 5 + 2, height);
  put16(file, 5 + 4, penWidth);
  put16(file, 5 + 6, eraserWidth);
  put16(file, 5 + 8, openHole);
  put16(file, 5 + 10, drawing);
  put16(file, 5 + 12, wallRow);
  put16(file, 5 + 14, padding);
  put32(file, 5 + 16, grainCount.value_or(static_cast<int32_t>(grains.size())));
  put32(file, 5 + 20, holeTimer);
  put32(file, 5 + 24, holeCountdown);
  put16(file, 5 + 28, speed);
  put16(file, 5 + 30, reserved);
  for (size_t i = 0; i < 256; ++i) put32(file, 37 + 4 * i, colours.at(i));
  // 4096 entries of 4 bytes run from 1061 to 17444, right up to the title length; a vector with
  // too few entries throws.
  for (size_t i = 0; i < 16 * 256; ++i) put32(file, 1061 + 4 * i, moves.at(i));
  put32(file, 17445, titleLength.value_or(static_cast<uint32_t>(title.size())));
  putBytes(file, 17449, title.data(), title.size());
  put32(file, extraInfoLengthOffset(), extraInfoLength.value_or(static_cast<uint32_t>(extraInfo.size())));
  putBytes(file, extraInfoLengthOffset() + 4, extraInfo.data(), extraInfo.size());
  for (size_t i = 0; i < grains.size(); ++i) put32(file, grainsOffset() + 4 * i, grains[i]);
  if (!grid.empty()) putBytes(file, gridOffset(), grid.data(), grid.size());
  file.insert(file.end(), trailing.begin(), trailing.end());
  return file;
}

size_t V3Layout::positionsOffset() const {
  return gridOffset() + gridSize(width, height, grid);
}

std::vector<uint8_t> V3Layout::bytes() const {
  std::vector<uint8_t> file(positionsOffset() + 4 * positions.size(), 0);
  putBytes(file, 0, "TOLP3", 5);
  file.at(12) = marker;
  file.at(14) = flags;
  file.at(15) = brushWidths;
  put16(file, 16, width);
  put16(file, 18, height);
  // Stored in 16 bits, so a count of 70000 reads back as 4464.
  put16(file, 20, grainCount.value_or(static_cast<int32_t>(positions.size())));
  put16(file, 22, templateOfTypes14And15);
  put16(file, 24, templateOfTypes12And13);
  put16(file, 26, speedIndex);
  for (size_t i = 0; i < colours.size(); ++i) put32(file, 28 + 4 * i, colours[i]);
  if (!grid.empty()) putBytes(file, gridOffset(), grid.data(), grid.size());
  for (size_t i = 0; i < positions.size(); ++i) put32(file, positionsOffset() + 4 * i, positions[i]);
  file.insert(file.end(), trailing.begin(), trailing.end());
  return file;
}
