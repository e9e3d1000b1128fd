// Scene files: loading version 3 and 4, saving version 4, and the title and
// extra-information texts they carry.
//
// A load reads the whole file and checks it completely before it touches
// the engine, so a damaged file changes nothing and reports false. Only then
// is the scene applied, in the order the formats define (docs/scene-format.md):
// the owner's setSize comes after the grid size is set and before grains and
// cells are filled.
#include <cstring>
#include <memory>
#include <new>

#include "TolpFileIO.h"
#include "TolpSceneCodec.h"
#include "Tolpadmin.h"

using namespace tolpscene;

namespace {

using OwnedText = std::unique_ptr<char[]>;

OwnedText copyText(const char* text, size_t length) {
  OwnedText copy(new char[length + 1]);
  std::memcpy(copy.get(), text, length);
  copy[length] = '\0';
  return copy;
}

void replaceText(char*& stored, OwnedText text) {
  delete[] stored;
  stored = text.release();
}

// Grain types of a version-3 file, which stores positions only: by index mod 8.
constexpr uint8_t kV3GrainTypes[8] = {13, 15, 12, 14, 12, 14, 12, 14};

// Version-3 speed index 0..4 (clamped) to milliseconds between steps.
constexpr int32_t kV3Speeds[5] = {32767, 50, 36, 17, 0};

// Colour-table index of each of the six version-3 colours.
constexpr int32_t kV3ColourIndex[6] = {0, 1, 14, 15, 12, 13};

int32_t v3Speed(int32_t index) {
  return kV3Speeds[index < 0 ? 0 : index > 4 ? 4 : index];
}

void copyGrid(TolpAdmin& admin, const ByteSpan& grid) {
  // An owner that could not make a grid leaves cells null; the scene then has
  // no cells to fill (and addGrain has dropped every grain).
  if (admin.cells != nullptr) std::memcpy(admin.cells, grid.data, grid.size);
}

}  // namespace

void TolpAdmin::setTitle(const char* text) {
  // Copy before freeing: text may be the stored title itself.
  OwnedText copy = text != nullptr ? copyText(text, std::strlen(text)) : nullptr;
  replaceText(title, std::move(copy));
}

const char* TolpAdmin::getTitle() const {
  return title != nullptr ? title : "";
}

void TolpAdmin::setExtraInfo(const char* text) {
  OwnedText copy = text != nullptr ? copyText(text, std::strlen(text)) : nullptr;
  replaceText(extraInfo, std::move(copy));
}

const char* TolpAdmin::getExtraInfo() const {
  return extraInfo != nullptr ? extraInfo : "";
}

bool tolpscene::readSceneFile(const char* path, std::vector<uint8_t>& bytes) {
  if (path == nullptr) return false;
  try {
    return readFileBytes(path, kMaxUsefulFileSize, bytes);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool TolpAdmin::loadFile(const char* path) {
  std::vector<uint8_t> bytes;
  return readSceneFile(path, bytes) && loadBytes(bytes.data(), bytes.size());
}

bool TolpAdmin::loadBytes(const uint8_t* data, size_t size) {
  if (data == nullptr || size < kMagicSize) return false;
  const uint8_t* rest = data + kMagicSize;
  const size_t restSize = size - kMagicSize;
  if (std::memcmp(data, kMagicV3, kMagicSize) == 0) return readV3(rest, restSize);
  if (std::memcmp(data, kMagicV4, kMagicSize) == 0) return readV4(rest, restSize);
  return false;
}

bool TolpAdmin::readV4(const uint8_t* data, size_t size) {
  SceneV4 scene;
  if (owner == nullptr || !parseV4(data, size, scene)) return false;
  OwnedText newTitle, newExtraInfo;
  try {
    newTitle = copyText(reinterpret_cast<const char*>(scene.title.data), scene.title.size);
    newExtraInfo = copyText(reinterpret_cast<const char*>(scene.extraInfo.data), scene.extraInfo.size);
  } catch (const std::bad_alloc&) {
    return false;
  }

  std::memcpy(colours, scene.colours, sizeof colours);
  std::memcpy(moves, scene.moves, sizeof moves);
  movesChanged();
  replaceText(title, std::move(newTitle));
  replaceText(extraInfo, std::move(newExtraInfo));
  width = scene.width;
  height = scene.height;
  penWidth = scene.penWidth;
  eraserWidth = scene.eraserWidth;
  openHole = scene.openHole;
  drawing = scene.drawing;
  holeCountdown = scene.holeCountdown;
  holeTimer = scene.holeTimer;
  wallRow = scene.wallRow;
  speed = scene.speed;
  owner->setSize();

  // Grains go into the list as addGrain would take them (those inside the
  // grid, with a 4-bit type); the stored grid then replaces every cell, so
  // the file's cell bytes win over the types addGrain would have stamped.
  // The list as resetGrains and then adding the grains inside the grid one
  // by one leave it, made in one step.
  const int32_t limit = usableCells();
  int32_t inside = 0;
  for (int32_t i = 0; i < scene.grainCount; ++i)
    if (static_cast<int32_t>(loadU32(scene.grains.data + 4 * static_cast<size_t>(i)) & kPositionMask) < limit)
      ++inside;
  startGrainList(inside);
  for (int32_t i = 0; i < scene.grainCount; ++i) {
    const uint32_t entry = loadU32(scene.grains.data + 4 * static_cast<size_t>(i));
    const uint32_t position = entry & kPositionMask;
    if (static_cast<int32_t>(position) < limit)
      grains[grainCount++] = (entry & (0x0Fu << kPositionBits)) | position;
  }
  copyGrid(*this, scene.grid);
  return true;
}

bool TolpAdmin::readV3(const uint8_t* data, size_t size) {
  SceneV3 scene;
  if (owner == nullptr || !parseV3(data, size, scene)) return false;

  drawing = (scene.flags & 1) == 0 ? 1 : 0;
  openHole = (scene.flags & 2) == 0 ? 1 : 0;
  penWidth = scene.brushWidths & 0x0F;
  eraserWidth = scene.brushWidths >> 4;
  width = scene.width;
  height = scene.height;
  speed = v3Speed(scene.speedIndex);
  owner->setSize();

  // The stored grid comes first; the grains' types, given by their index,
  // are then stamped over it.
  copyGrid(*this, scene.grid);
  resetGrains();
  for (int32_t i = 0; i < scene.grainCount; ++i) {
    const uint32_t position = loadU32(scene.positions.data + 4 * static_cast<size_t>(i));
    addGrain(kV3GrainTypes[i % 8], static_cast<int32_t>(position));
  }

  setDefaultColours();
  auto fileColour = [&scene](int32_t i) { return loadU32(scene.colours.data + 4 * static_cast<size_t>(i)); };
  if (scene.allColours)
    for (int32_t i = 0; i < 256; ++i) colours[i] = fileColour(i);
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t index = kV3ColourIndex[i];
    colours[index] = fileColour(i);
    // The background colour sets entry 0 only; the others show under every background.
    if (i > 0)
      for (int32_t background = 1; background < 16; ++background)
        colours[16 * background + index] = fileColour(i);
  }

  loadTemplate(12, templates[scene.templateOfTypes12And13]);
  loadTemplate(13, templates[scene.templateOfTypes12And13]);
  loadTemplate(14, templates[scene.templateOfTypes14And15]);
  loadTemplate(15, templates[scene.templateOfTypes14And15]);
  for (int32_t type = 0; type <= 4; ++type) loadTemplate(type, templates[type]);
  wallRow = 59;
  return true;
}

bool TolpAdmin::saveFile(const char* path) {
  std::vector<uint8_t> bytes;
  if (path == nullptr || !saveBytes(bytes)) return false;
  try {
    return replaceFileBytes(path, bytes.data(), bytes.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool TolpAdmin::saveBytes(std::vector<uint8_t>& bytes) const {
  bytes.clear();
  if (!fitsSceneFile(*this)) return false;
  try {
    encodeV4(*this, bytes);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}
