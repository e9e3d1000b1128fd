// Byte layout of scene files, as docs/scene-format.md describes it field by
// field. Every integer is encoded byte by byte, little-endian, whatever the
// host. A file is parsed completely into a SceneV3 or SceneV4 before anything
// of it reaches an engine, so a short or inconsistent file can be refused as a
// whole.
//
// Internal to the engine (and its tests); not part of the public header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tolpadmin.h"

namespace tolpscene {

constexpr char kMagicV3[5] = {'T', 'O', 'L', 'P', '3'};
constexpr char kMagicV4[5] = {'T', 'O', 'L', 'P', '4'};
constexpr size_t kMagicSize = 5;

// Limits of a well-formed file. Beyond them a field cannot describe a real
// scene: positions must fit the 24 bits of a grain entry, and counts and text
// lengths this large only come from damaged files.
constexpr int32_t kMaxFileSide = 32767;  // sides are stored as signed 16-bit
constexpr int64_t kMaxCells = TolpAdmin::kMaxCells;
constexpr uint32_t kMaxTextLength = 1u << 20;
constexpr int32_t kMaxGrainEntries = TolpAdmin::kMaxCells;

constexpr size_t kV4HeaderSize = 32;
constexpr size_t kV4FixedSize = kMagicSize + kV4HeaderSize + 4 * 256 + 4 * TolpAdmin::kTypes * 256 + 4 + 4;

// No well-formed file needs more bytes than this; anything further is
// trailing data, which readers ignore anyway.
constexpr size_t kMaxUsefulFileSize =
    kV4FixedSize + 2 * size_t{kMaxTextLength} + 4 * size_t{kMaxGrainEntries} + size_t{kMaxCells};

// Reads the bytes of the scene file at path, as many as a well-formed file
// can use; false when it cannot be read or memory runs out.
bool readSceneFile(const char* path, std::vector<uint8_t>& bytes);

// A run of bytes inside the file buffer.
struct ByteSpan {
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// Reads little-endian values from a buffer. Reading past the end yields
// zeros and marks the reader as failed for good, so a parser can read a
// whole section and test once.
class ByteReader {
public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  ByteSpan take(size_t count);
  void fail();
  void skip(size_t count) { take(count); }
  uint8_t u8();
  uint16_t u16();
  uint32_t u32();
  int16_t s16() { return static_cast<int16_t>(u16()); }
  int32_t s32() { return static_cast<int32_t>(u32()); }

  size_t remaining() const { return size_ - at_; }
  bool ok() const { return ok_; }

private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

// Appends little-endian values to a byte vector; signed values are stored
// as their low bits in two's complement.
class ByteWriter {
public:
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

  void bytes(const void* data, size_t count);
  void u8(uint8_t value) { out_.push_back(value); }
  void u16(uint16_t value);
  void u32(uint32_t value);
  // Many values at once, in one growth of the buffer.
  void u32s(const uint32_t* values, size_t count);
  void s16(int32_t value) { u16(static_cast<uint16_t>(value)); }
  void s32(int32_t value) { u32(static_cast<uint32_t>(value)); }

private:
  std::vector<uint8_t>& out_;
};

uint32_t loadU32(const uint8_t* bytes);

// A version-4 file after its magic, every field as the file has it.
struct SceneV4 {
  int32_t width = 0;
  int32_t height = 0;
  int32_t penWidth = 0;
  int32_t eraserWidth = 0;
  int32_t openHole = 0;
  int32_t drawing = 0;
  int32_t wallRow = 0;
  int32_t grainCount = 0;
  int32_t holeTimer = 0;
  int32_t holeCountdown = 0;
  int32_t speed = 0;
  TColor colours[256] = {};
  int32_t moves[TolpAdmin::kTypes][TolpAdmin::kTableSize] = {};
  ByteSpan title;
  ByteSpan extraInfo;
  ByteSpan grains;  // grainCount entries of 4 bytes
  ByteSpan grid;    // width * height cell bytes
};

// A version-3 file after its magic.
struct SceneV3 {
  bool allColours = false;  // the "B" marker: 256 colours instead of 6
  uint8_t flags = 0;
  uint8_t brushWidths = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t grainCount = 0;
  int32_t templateOfTypes14And15 = 0;
  int32_t templateOfTypes12And13 = 0;
  int32_t speedIndex = 0;
  ByteSpan colours;    // 6 or 256 colours of 4 bytes
  ByteSpan grid;       // width * height cell bytes
  ByteSpan positions;  // grainCount positions of 4 bytes
};

// Parse the bytes that follow the magic. False when the file is not well
// formed; `scene` is then unspecified. Trailing bytes are ignored.
bool parseV4(const uint8_t* data, size_t size, SceneV4& scene);
bool parseV3(const uint8_t* data, size_t size, SceneV3& scene);

// Whether the engine's scene can be written so that parseV4 reads it back
// unchanged: a grid whose size the header can carry, move codes 0 to 4, and
// counts and texts within the limits.
bool fitsSceneFile(const TolpAdmin& admin);

// The whole version-4 file of the engine's scene; requires fitsSceneFile.
std::vector<uint8_t> encodeV4(const TolpAdmin& admin);
// The same into `bytes`, whose memory is used again where it is large enough.
void encodeV4(const TolpAdmin& admin, std::vector<uint8_t>& bytes);

}  // namespace tolpscene
