// Pointer drawing and the operations on cells, grains and move tables.
//
// Without a cell grid (before the first sizing, or when the bitmap could not
// be made) the cell and grain operations do nothing and the getters answer 0;
// the move tables need no grid.
#include <algorithm>

#include "Tolpcanvas.h"
#include "Tolpclock.h"

namespace {

// The byte a value puts into covered cells: with DrawBackground a value
// below 16 is a background index and moves to the high nibble.
uint8_t cellValue(int value, TDrawMask mask) {
  uint32_t bits = static_cast<uint32_t>(value);
  if (value < 16 && mask == DrawBackground) bits *= 16;
  return static_cast<uint8_t>(bits);
}

bool isNibble(int value) {
  return value >= 0 && value <= 15;
}

// The top-left corner of a square brush of the given width around a point.
int brushCorner(int centre, int width) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{centre} - width / 2, INT32_MIN, INT32_MAX));
}

// Without a drag, a step or a palette rebuild for this long, a colour change
// is shown while drawing.
constexpr uint32_t kPaletteRebuildDelay = 100;

}  // namespace

void TTolpCanvas::penOrEraser(TMouseButton button, int& value, int& width) const {
  if (button == mbLeft) {
    value = FDrawColorIndex;
    width = getPenWidth();
  } else {
    value = 0;
    width = getEraserWidth();
  }
}

void TTolpCanvas::mouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!callUserHandler(FOnMouseDown, this, Button, Shift, X, Y)) return;
  if (FDragging || !getDrawing()) return;
  transXY(X, Y);
  FDragButton = Button;
  FLastX = X;
  FLastY = Y;
  FDragging = true;
  SetCapture(Handle());
  int value, width;
  penOrEraser(Button, value, width);
  if (FDrawColorMask == DrawTolp)
    drawTolp(brushCorner(X, width), brushCorner(Y, width), value, width);
  else
    FAdmin->paintLine(X, Y, X, Y, cellValue(value, FDrawColorMask), width, keepMask(FDrawColorMask));
  // The mark shows with the next step, paint or movement.
}

void TTolpCanvas::mouseMove(TObject*, TShiftState Shift, int X, int Y) {
  if (!callUserHandler(FOnMouseMove, this, Shift, X, Y)) return;
  if (!FDragging) return;
  transXY(X, Y);
  int value, width;
  penOrEraser(FDragButton, value, width);
  if (FDrawColorMask == DrawTolp)  // at this point only, nothing in between
    drawTolp(brushCorner(X, width), brushCorner(Y, width), value, width);
  else
    FAdmin->paintLine(FLastX, FLastY, X, Y, cellValue(value, FDrawColorMask), width,
                      keepMask(FDrawColorMask));
  FLastX = X;
  FLastY = Y;
  // While steps run, move1step rebuilds the palette.
  if (tolpTime() - FLastStepTime > kPaletteRebuildDelay && FColorChanged) initColor();
  copyToScreen();
}

void TTolpCanvas::mouseUp(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!callUserHandler(FOnMouseUp, this, Button, Shift, X, Y)) return;
  ReleaseCapture();
  FDragging = false;
}

void TTolpCanvas::drawTolp(int x, int y, int colour, int width) {
  if (!hasGrid()) return;
  if (colour == 0) {
    deleteTolp(x, y, width, width);
    return;
  }
  const int typeA = colour & 15;
  const int typeB = colour >= 16 ? (colour >> 4) & 15 : typeA;
  // Both ends included; a negative top starts at row 1.
  const int64_t left = std::max(x, 0);
  const int64_t top = y < 0 ? 1 : y;
  const int64_t right = std::min<int64_t>(int64_t{x} + width, FAdmin->width - 1);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + width, FAdmin->height - 1);
  for (int64_t column = left; column <= right; ++column) {
    for (int64_t row = top; row <= bottom; ++row) {
      const int cx = static_cast<int>(column), cy = static_cast<int>(row);
      if (getPixel(cx, cy, DrawForeground) != 0) continue;
      // The first grain and every fourth after it, over all calls, is of type B.
      const int type = static_cast<uint32_t>(FPourCount) % 4 == 0 ? typeB : typeA;
      FPourCount = static_cast<int>(static_cast<uint32_t>(FPourCount) + 1);
      addTolp(type, cx, cy);
    }
  }
}

void TTolpCanvas::setPixel(int x, int y, int value, TDrawMask mask) {
  if (!hasGrid() || x < 0 || x >= FAdmin->width || y < 0 || y >= FAdmin->height) return;
  uint8_t& cell =
      FAdmin->cells[static_cast<size_t>(y) * static_cast<size_t>(FAdmin->width) + static_cast<size_t>(x)];
  cell = static_cast<uint8_t>((cell & keepMask(mask)) | cellValue(value, mask));
}

int TTolpCanvas::getPixel(int x, int y, TDrawMask mask) const {
  if (!hasGrid() || x < 0 || x >= FAdmin->width || y < 0 || y >= FAdmin->height) return 0;
  const uint8_t cell =
      FAdmin->cells[static_cast<size_t>(y) * static_cast<size_t>(FAdmin->width) + static_cast<size_t>(x)];
  return cell & (255 - keepMask(mask));
}

void TTolpCanvas::drawLine(int x1, int y1, int x2, int y2, int value, int width, TDrawMask mask) {
  FAdmin->paintLine(x1, y1, x2, y2, cellValue(value, mask), width, keepMask(mask));
}

void TTolpCanvas::addTolp(int type, int x, int y) {
  if (!hasGrid() || !isNibble(type) || x < 0 || x >= FAdmin->width || y < 0 || y >= FAdmin->height) return;
  FAdmin->addGrainAt(static_cast<uint8_t>(type), x, y);
  FShuffled = false;  // the next move1step mixes the new grain in
}

void TTolpCanvas::deleteTolp(int x, int y, int w, int h) {
  if (FAdmin != nullptr) FAdmin->deleteGrains(x, y, w, h);
}

void TTolpCanvas::deleteTolpsAt(const std::vector<int32_t>& positions) {
  if (FAdmin != nullptr) FAdmin->deleteGrainsAt(positions);
}

uint32_t TTolpCanvas::getTolpInfo(int index) const {
  return index >= 0 && index < FAdmin->grainCount ? FAdmin->grains[index] : 0;
}

int TTolpCanvas::getTolpCount() const {
  return FAdmin->grainCount;
}

void TTolpCanvas::setTolpInfo(int index, uint32_t entry) {
  if (index < 0 || index >= FAdmin->grainCount) return;
  const uint32_t type = entry >> 24;
  const int64_t position = entry & TolpAdmin::kPositionMask;
  if (type < 1 || type > 15 || position >= int64_t{FAdmin->width} * FAdmin->height) return;
  FAdmin->grains[index] = entry;
  FShuffled = false;
}

void TTolpCanvas::setTolpMove(int type, int state, int nibble, TMoveDirection direction) {
  if (isNibble(type) && isNibble(state) && isNibble(nibble)) FAdmin->setMove(type, state, nibble, direction);
}

int TTolpCanvas::getTolpMove(int type, int state, int nibble) const {
  return isNibble(type) && isNibble(state) && isNibble(nibble) ? FAdmin->getMove(type, state, nibble) : 0;
}

void TTolpCanvas::copyTolpMove(int destination, int source) {
  if (isNibble(destination) && isNibble(source)) FAdmin->copyMove(destination, source);
}
