// Scene files laid out byte by byte at the offsets of docs/scene-format.md,
// independently of the engine's own codec. Every field can be set to any raw
// value, counts and lengths included, so damaged files are easy to make.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct V4Layout {
  // Header fields; the 16-bit ones are stored as their low 16 bits.
  int32_t width = 4;
  int32_t height = 3;
  int32_t penWidth = 2;
  int32_t eraserWidth = 4;
  int32_t openHole = 1;
  int32_t drawing = 1;
  int32_t wallRow = 1;
  uint16_t padding = 0;
  int32_t holeTimer = 590;
  int32_t holeCountdown = 1;
  int32_t speed = 20;
  uint16_t reserved = 0;
  std::optional<int32_t> grainCount;  // default: grains.size()

  std::vector<uint32_t> colours = std::vector<uint32_t>(256, 0x02000000u);
  std::vector<int32_t> moves = std::vector<int32_t>(16 * 256, 4);  // type t, entry n at 256 * t + n
  std::string title;
  std::optional<uint32_t> titleLength;  // default: title.size()
  std::string extraInfo;
  std::optional<uint32_t> extraInfoLength;
  std::vector<uint32_t> grains;
  std::vector<uint8_t> grid;  // default: width * height zero bytes
  std::vector<uint8_t> trailing;

  // File offsets of the sections after the fixed part.
  size_t extraInfoLengthOffset() const { return 17449 + title.size(); }
  size_t grainsOffset() const { return 17453 + title.size() + extraInfo.size(); }
  size_t gridOffset() const { return grainsOffset() + 4 * grains.size(); }

  std::vector<uint8_t> bytes() const;
};

struct V3Layout {
  uint8_t marker = 'B';  // 'B': 256 colours follow
  uint8_t flags = 0;
  uint8_t brushWidths = 0x42;
  int32_t width = 4;
  int32_t height = 3;
  std::optional<int32_t> grainCount;  // default: positions.size()
  int32_t templateOfTypes14And15 = 3;
  int32_t templateOfTypes12And13 = 0;
  int32_t speedIndex = 2;
  std::vector<uint32_t> colours = std::vector<uint32_t>(256, 0x02000000u);  // 256 or 6 as the marker says
  std::vector<uint8_t> grid;  // default: width * height zero bytes
  std::vector<int32_t> positions;
  std::vector<uint8_t> trailing;

  size_t gridOffset() const { return 28 + 4 * colours.size(); }
  size_t positionsOffset() const;

  std::vector<uint8_t> bytes() const;
};
