/*
 * Lifts rectangles out of scenes, mirrors them and puts them down again. Scene files are read into
 * a detached StandaloneScene, where they are cut, turned into a SceneClip or coloured as a
 * picture; a clip is then laid on the live canvas. Cells and grains are two separate records of
 * the same grid, so each operation here has to treat both. A grain's position is y * width + x,
 * which must be worked out anew whenever the width or the origin changes.
 */
#include "SceneClip.h"

#include <algorithm>

namespace {

SceneClip clipOf(const TolpAdmin& scene) {
  SceneClip clip;
  clip.width = scene.width;
  clip.height = scene.height;
  // Without a grid the clip gets zeros at full size, so that cells holds width * height bytes for
  // the indexing in flipped and placeClip.
  if (scene.cells != nullptr)
    clip.cells.assign(scene.cells, scene.cells + static_cast<size_t>(scene.width) * scene.height);
  else
    clip.cells.assign(static_cast<size_t>(scene.width) * scene.height, 0);
  clip.grains.assign(scene.grains, scene.grains + scene.grainCount);
  return clip;
}

}  // namespace

void reframe(StandaloneScene& scene, int32_t left, int32_t top, int32_t width, int32_t height) {
  TolpAdmin& admin = scene.admin;
  const int32_t oldWidth = admin.width, oldHeight = admin.height;
  // Both copies are taken before makeGrid and resetGrains, which replace what the loops below
  // still need to read.
  const std::vector<uint8_t> oldGrid = scene.grid();
  const std::vector<uint32_t> oldGrains(admin.grains, admin.grains + admin.grainCount);
  // The old columns and rows that land in the new grid.
  const int32_t firstX = std::max(left, 0), lastX = std::min(oldWidth, left + width);
  // With an old height of 10, top -2 and height 8, the old rows 0 to 5 land in the new rows 2 to
  // 7. Where old and new do not overlap, first is not below last and nothing is carried over.
  const int32_t firstY = std::max(top, 0), lastY = std::min(oldHeight, top + height);

  scene.makeGrid(width, height);
  // With top 5, a barrier at row 12 moves to row 7. The result can lie outside the new grid, which
  // partOfScene tests for.
  admin.wallRow -= top;
  admin.resetGrains();
  for (uint32_t entry : oldGrains) {
    // Decoded with the old width, encoded with the new: at old width 100, position 305 is x 5, y
    // 3; with left 2, top 1 and new width 20 it becomes 2 * 20 + 3 = 43.
    const int32_t x = grainPosition(entry) % oldWidth, y = grainPosition(entry) / oldWidth;
    if (x >= firstX && x < lastX && y >= firstY && y < lastY)
      admin.addGrain(static_cast<uint8_t>(grainType(entry)), (y - top) * width + (x - left));
  }
  // The old cells win over the grain types the list stamped, as in a file:
  // a grain shut in by the closed barrier keeps its wall.
  for (int32_t y = firstY; y < lastY && firstX < lastX; ++y)
    std::copy(oldGrid.begin() + static_cast<ptrdiff_t>(y) * oldWidth + firstX,
              oldGrid.begin() + static_cast<ptrdiff_t>(y) * oldWidth + lastX,
              admin.cells + static_cast<ptrdiff_t>(y - top) * width + (firstX - left));
}

SceneSnapshot partOfScene(const SceneSnapshot& scene, const CellRect& area) {
  StandaloneScene part;
  if (!part.load(scene)) return {};
  const CellRect inside = intersection(area, {0, 0, part.admin.width, part.admin.height});
  if (isEmpty(inside)) return {};
  reframe(part, inside.x, inside.y, inside.width, inside.height);
  // The hole cycle cuts its barrier into the row wherever it is, clamped
  // into the grid: only a part with the barrier keeps it.
  if (part.admin.wallRow < 1 || part.admin.wallRow > inside.height - 2) {
    // The barrier counts as inside only from row 1 to height - 2. In a part 10 rows high, rows 1
    // to 8 keep the cycle, while row 12 switches it off and is clamped to 9.
    part.admin.openHole = 0;
    part.admin.wallRow = std::clamp(part.admin.wallRow, 0, inside.height - 1);
  }
  SceneSnapshot bytes;
  // Cleared on failure, as an empty result is how callers learn that there is no part.
  if (!part.admin.saveBytes(bytes)) bytes.clear();
  return bytes;
}

std::optional<SceneClip> clipOfSceneFile(const SceneSnapshot& file) {
  StandaloneScene scene;
  if (!scene.load(file)) return std::nullopt;
  return clipOf(scene.admin);
}

std::optional<SceneClip> clipOfFileAt(const std::string& path) {
  StandaloneScene scene;
  if (scene.loadFile(path) != SceneFileRead::Loaded) return std::nullopt;
  return clipOf(scene.admin);
}

SceneClip flipped(const SceneClip& clip, bool horizontally) {
  SceneClip mirror = clip;
  auto mirrored = [&](int x, int y) {
    // In a clip 5 wide and 4 high, cell (1, 2) goes to 2 * 5 + 3 = 13 horizontally and to 1 * 5 +
    // 1 = 6 vertically.
    return horizontally ? y * clip.width + (clip.width - 1 - x) : (clip.height - 1 - y) * clip.width + x;
  };
  for (int y = 0; y < clip.height; ++y)
    for (int x = 0; x < clip.width; ++x)
      mirror.cells[static_cast<size_t>(mirrored(x, y))] = clip.cells[static_cast<size_t>(y) * clip.width + x];
  for (uint32_t& entry : mirror.grains) {
    const int position = grainPosition(entry);
    // Only the position bits are replaced; the entry's other bits and its place in the list stay.
    entry = (entry & ~TolpAdmin::kPositionMask) |
            static_cast<uint32_t>(mirrored(position % clip.width, position / clip.width));
  }
  return mirror;
}

CellRect placeClip(SceneCanvas& canvas, const SceneClip& clip, CellPoint topLeft) {
  const CellRect area = intersection(clip.at(topLeft), sceneRect(canvas));
  if (isEmpty(area)) return area;
  // Old grains are removed before the new ones are added, or the same call would take the clip's
  // grains away too.
  canvas.deleteGrains(area.x, area.y, area.width, area.height);
  for (uint32_t entry : clip.grains) {
    const int position = grainPosition(entry);
    // topLeft may be negative: at (-2, 3) with a clip 5 wide, position 7 is clip cell (2, 1) and
    // lands on (0, 4).
    const CellPoint at{topLeft.x + position % clip.width, topLeft.y + position / clip.width};
    if (contains(area, at)) canvas.addGrain(grainType(entry), at.x, at.y);
  }
  // The clip's cells win over the types its grains stamped, as in a scene
  // file: a grain shut in under a wall keeps the wall.
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x)
      canvas.setCell(x, y, clip.cells[static_cast<size_t>(y - topLeft.y) * clip.width + (x - topLeft.x)],
                     DrawDirect);
  return area;
}

void emptyArea(SceneCanvas& canvas, const CellRect& area) {
  const CellRect inside = intersection(area, sceneRect(canvas));
  if (isEmpty(inside)) return;
  canvas.deleteGrains(inside.x, inside.y, inside.width, inside.height);
  // The DrawForeground mask leaves the background part of each cell alone, where placeClip
  // overwrites it with DrawDirect.
  for (int y = inside.y; y < inside.y + inside.height; ++y)
    for (int x = inside.x; x < inside.x + inside.width; ++x) canvas.setCell(x, y, 0, DrawForeground);
}

// Only the low four bits of a cell count, matching what emptyArea clears: 0x30 is a bare
// background, 0x31 holds something.
bool areaHoldsAnything(const SceneCanvas& canvas, const CellRect& area) {
  const CellRect inside = intersection(area, sceneRect(canvas));
  if (isEmpty(inside)) return false;
  for (int y = inside.y; y < inside.y + inside.height; ++y)
    for (int x = inside.x; x < inside.x + inside.width; ++x)
      if ((canvas.cell(x, y) & 15) != 0) return true;
  // A grain can sit unseen in an empty cell (after the cells were cleared).
  const int width = canvas.sceneWidth();
  for (int i = 0; i < canvas.grainCount(); ++i) {
    const int position = grainPosition(canvas.grainEntry(i));
    if (contains(inside, {position % width, position / width})) return true;
  }
  return false;
}

std::optional<ClipPicture> pictureOfSceneFile(const SceneSnapshot& file) {
  StandaloneScene scene;
  if (!scene.load(file) || scene.admin.cells == nullptr) return std::nullopt;
  ClipPicture picture{scene.admin.width, scene.admin.height, {}};
  picture.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
  // The colour table is indexed by the whole cell byte, foreground and background together, and
  // the mask drops the top byte of the colour.
  for (size_t i = 0; i < static_cast<size_t>(picture.width) * picture.height; ++i)
    picture.pixels.push_back(scene.admin.colours[scene.admin.cells[i]] & 0xFFFFFF);
  return picture;
}
