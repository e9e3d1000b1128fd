// Scene files as bytes: the little-endian codec, the parsers that check a
// file completely, and the version-4 encoder.
#include "TolpSceneCodec.h"

#include <cstring>
#include <memory>

#include "TolpSceneSections.h"

namespace tolpscene {

// Comparing count with what remains, rather than adding it to the position, keeps a huge count
// from wrapping round. On failure the span has null data, which the integer readers turn into 0.
ByteSpan ByteReader::take(size_t count) {
  if (!ok_ || count > remaining()) {
    fail();
    return {};
  }
  const ByteSpan span{data_ + at_, count};
  at_ += count;
  return span;
}

// Moving to the end leaves nothing remaining, and ok_ is never set back to true, so even a later
// take(0) fails.
void ByteReader::fail() {
  ok_ = false;
  at_ = size_;
}

uint8_t ByteReader::u8() {
  const ByteSpan span = take(1);
  return span.data ? span.data[0] : 0;
}

uint16_t ByteReader::u16() {
  const ByteSpan span = take(2);
  // The lower byte comes first: 0x34 then 0x12 reads as 0x1234.
  return span.data ? static_cast<uint16_t>(span.data[0] | (span.data[1] << 8)) : 0;
}

uint32_t ByteReader::u32() {
  const ByteSpan span = take(4);
  return span.data ? loadU32(span.data) : 0;
}

// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or more
// would be shifted into the sign bit. The caller must provide four readable bytes.
uint32_t loadU32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

void ByteWriter::bytes(const void* data, size_t count) {
  const uint8_t* from = static_cast<const uint8_t*>(data);
  out_.insert(out_.end(), from, from + count);
}

void ByteWriter::u16(uint16_t value) {
  u8(static_cast<uint8_t>(value));
  u8(static_cast<uint8_t>(value >> 8));
}

void ByteWriter::u32(uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  out_.insert(out_.end(), bytes, bytes + 4);
}

void ByteWriter::u32s(const uint32_t* values, size_t count) {
  // In blocks through a small buffer: one growth of the vector per block
  // instead of one per value.
  constexpr size_t kBlock = 1024;
  uint8_t block[4 * kBlock];
  while (count > 0) {
    // A count of 2500 goes out as blocks of 1024, 1024 and 452 values.
    const size_t taken = count < kBlock ? count : kBlock;
    for (size_t i = 0; i < taken; ++i) {
      const uint32_t value = values[i];
      block[4 * i] = static_cast<uint8_t>(value);
      block[4 * i + 1] = static_cast<uint8_t>(value >> 8);
      block[4 * i + 2] = static_cast<uint8_t>(value >> 16);
      block[4 * i + 3] = static_cast<uint8_t>(value >> 24);
    }
    out_.insert(out_.end(), block, block + 4 * taken);
    values += taken;
    count -= taken;
  }
}

namespace {

// The sides are tested first and the product is taken in 64 bits, so two large sides cannot
// overflow before the comparison with the limit.
bool sizeFits(int32_t width, int32_t height) {
  return width > 0 && height > 0 && static_cast<int64_t>(width) * height <= kMaxCells;
}

bool isMoveCode(int32_t code) {
  return code >= 0 && code <= 4;
}

bool isTemplateIndex(int32_t index) {
  return index >= 0 && index <= 4;
}

// Call only after sizeFits has accepted the sides: a negative side would turn into an enormous
// size_t.
size_t cellCount(int32_t width, int32_t height) {
  return static_cast<size_t>(width) * static_cast<size_t>(height);
}

// Reads a length and then that many bytes, with no terminator. An overlong length fails the reader
// instead of returning a status, so the caller's later reads come back empty and its final ok()
// reports the failure.
ByteSpan takeText(ByteReader& in) {
  const uint32_t length = in.u32();
  if (length > kMaxTextLength) {
    in.fail();
    return {};
  }
  return in.take(length);
}

}  // namespace

// Reads fields in the order encodeV4 writes them. The text, grain and grid spans point into data,
// so the buffer must outlive any use of them.
bool parseV4(const uint8_t* data, size_t size, SceneV4& scene) {
  ByteReader in(data, size);
  scene.width = in.s16();
  scene.height = in.s16();
  scene.penWidth = in.s16();
  scene.eraserWidth = in.s16();
  scene.openHole = in.s16();
  scene.drawing = in.s16();
  scene.wallRow = in.s16();
  in.skip(2);
  scene.grainCount = in.s32();
  scene.holeTimer = in.s32();
  scene.holeCountdown = in.s32();
  scene.speed = in.s16();
  in.skip(2);
  // The size and the count must be checked before they are used as byte counts below; a negative
  // grainCount cast to size_t would become huge.
  if (!in.ok() || !sizeFits(scene.width, scene.height)) return false;
  if (scene.grainCount < 0 || scene.grainCount > kMaxGrainEntries) return false;

  for (TColor& colour : scene.colours) colour = in.u32();
  for (auto& table : scene.moves) {
    for (int32_t& code : table) {
      code = in.s32();
      // A file that ends inside the tables yields zeros, which pass as valid codes, so the cut is
      // caught by the last ok() and not here.
      if (!isMoveCode(code)) return false;
    }
  }
  scene.title = takeText(in);
  scene.extraInfo = takeText(in);
  scene.grains = in.take(4 * static_cast<size_t>(scene.grainCount));
  scene.grid = in.take(cellCount(scene.width, scene.height));
  return in.ok();
}

// As in parseV4, the spans borrow from data. The grid comes before the grain positions here, the
// reverse of version 4.
bool parseV3(const uint8_t* data, size_t size, SceneV3& scene) {
  ByteReader in(data, size);
  in.skip(7);
  scene.allColours = in.u8() == 'B';
  in.skip(1);
  scene.flags = in.u8();
  scene.brushWidths = in.u8();
  scene.width = in.s16();
  scene.height = in.s16();
  scene.grainCount = in.s16();
  scene.templateOfTypes14And15 = in.s16();
  scene.templateOfTypes12And13 = in.s16();
  scene.speedIndex = in.s16();
  if (!in.ok() || !sizeFits(scene.width, scene.height) || scene.grainCount < 0) return false;
  // Both indices later select a row of the engine's templates, so values outside 0 to 4 are
  // refused here.
  if (!isTemplateIndex(scene.templateOfTypes14And15) || !isTemplateIndex(scene.templateOfTypes12And13))
    return false;

  // With the marker this takes 1024 bytes, otherwise 24.
  scene.colours = in.take(4 * size_t{scene.allColours ? 256u : 6u});
  scene.grid = in.take(cellCount(scene.width, scene.height));
  scene.positions = in.take(4 * static_cast<size_t>(scene.grainCount));
  return in.ok();
}

// Null cells are refused first because encodeV4 copies straight from them. The separate side limit
// is needed because a long, thin grid can have few enough cells and still a side that does not fit
// in 16 signed bits.
bool fitsSceneFile(const TolpAdmin& admin) {
  if (admin.cells == nullptr || !sizeFits(admin.width, admin.height)) return false;
  if (admin.width > kMaxFileSide || admin.height > kMaxFileSide) return false;
  if (admin.grainCount < 0 || admin.grainCount > kMaxGrainEntries) return false;
  if (std::strlen(admin.getTitle()) > kMaxTextLength || std::strlen(admin.getExtraInfo()) > kMaxTextLength)
    return false;
  for (const auto& table : admin.moves)
    for (int32_t code : table)
      if (!isMoveCode(code)) return false;
  return true;
}

std::vector<uint8_t> encodeV4(const TolpAdmin& admin) {
  std::vector<uint8_t> bytes;
  encodeV4(admin, bytes);
  return bytes;
}

// Earlier contents of bytes are discarded. The field order, including the two zero fillers, has to
// stay in step with parseV4, which skips those fillers.
void encodeV4(const TolpAdmin& admin, std::vector<uint8_t>& bytes) {
  const size_t titleLength = std::strlen(admin.getTitle());
  const size_t extraLength = std::strlen(admin.getExtraInfo());
  const size_t cells = cellCount(admin.width, admin.height);
  bytes.clear();
  // The exact final size is reserved up front, so the appends below need no further allocation.
  bytes.reserve(kV4FixedSize + titleLength + extraLength + 4 * static_cast<size_t>(admin.grainCount) + cells);
  ByteWriter out(bytes);

  out.bytes(kMagicV4, kMagicSize);
  out.s16(admin.width);
  out.s16(admin.height);
  out.s16(admin.penWidth);
  out.s16(admin.eraserWidth);
  out.s16(admin.openHole);
  out.s16(admin.drawing);
  out.s16(admin.wallRow);
  out.u16(0);  // padding
  out.s32(admin.grainCount);
  out.s32(admin.holeTimer);
  out.s32(admin.holeCountdown);
  out.s16(admin.speed);
  out.u16(0);  // reserved

  for (TColor colour : admin.colours) out.u32(colour);
  for (const auto& table : admin.moves)
    for (int32_t code : table) out.s32(code);
  // The length is written ahead of the text and the terminator is left out, as takeText expects.
  out.u32(static_cast<uint32_t>(titleLength));
  out.bytes(admin.getTitle(), titleLength);
  out.u32(static_cast<uint32_t>(extraLength));
  out.bytes(admin.getExtraInfo(), extraLength);
  out.u32s(admin.grains, static_cast<size_t>(admin.grainCount));
  out.bytes(admin.cells, cells);
}

}  // namespace tolpscene

// Locates the grain entries and cell bytes of a version-4 file without copying them. Version 3 is
// refused, and sections is left untouched whenever the result is false.
bool findSceneSections(const uint8_t* data, size_t size, SceneFileSections& sections) {
  using namespace tolpscene;
  if (size < kMagicSize || std::memcmp(data, kMagicV4, kMagicSize) != 0) return false;
  // Large, so kept off the stack.
  const auto scene = std::make_unique<SceneV4>();
  if (!parseV4(data + kMagicSize, size - kMagicSize, *scene)) return false;
  // The parser saw the data after the magic, but its spans point into the same buffer, so
  // subtracting data gives offsets from the start of the file, magic included.
  sections.grainsOffset = static_cast<size_t>(scene->grains.data - data);
  sections.grainCount = scene->grains.size / 4;
  sections.cellsOffset = static_cast<size_t>(scene->grid.data - data);
  sections.cellCount = scene->grid.size;
  return true;
}
