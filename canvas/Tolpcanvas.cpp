// The canvas's life, its engine settings, scene files and messages.
#include "Tolpcanvas.h"

#include "ComponentPalette.h"
#include "Movethread.h"
#include "SaverLook.h"
#include "TolpDefaults.h"

// Order matters here: setDrawing, the pen widths and the colour loop all write through FAdmin, and
// setPaletteColor also writes to FPalette, so both objects are made first.
TTolpCanvas::TTolpCanvas(TComponent* AOwner) : TCustomControl(AOwner) {
  FBitmap = new TDirectBitmap();
  FPalette = new TPalette2();
  FAdmin = new TolpAdmin(this);
  // The canvas takes the control's own event slots for its drawing. A user's handler is kept apart
  // in FOnMouseDown and its siblings, and mouseDown, mouseMove and mouseUp call it before they do
  // anything else.
  TControl::OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    mouseDown(Sender, Button, Shift, X, Y);
  };
  TControl::OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) {
    mouseMove(Sender, Shift, X, Y);
  };
  TControl::OnMouseUp = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    mouseUp(Sender, Button, Shift, X, Y);
  };
  FSizedWidth = FSizedHeight = 0;
  setDrawing(true);
  FDragging = false;
  FAdmin->penWidth = kDefaultPenWidth;
  FAdmin->eraserWidth = kDefaultEraserWidth;
  FDrawColorIndex = 1;
  FDrawColorMask = DrawForeground;
  FShuffled = false;
  FFrameCount = 0;
  FFPS = 0;
  FMoveThread = nullptr;
  // The engine's default table with the saver's look over it, mirrored into the palette.
  applySaverLook(FAdmin->colours);
  // With redraw false an entry is only stored and FColorChanged set; true would rebuild the
  // palette object and repaint 256 times over.
  for (int i = 0; i < 256; ++i) setPaletteColor(i, FAdmin->colours[i], false);
}

TTolpCanvas::~TTolpCanvas() {
  // The worker's steps use the engine and the bitmap, so it is stopped before either is deleted.
  if (FMoveThread != nullptr) stopMoveThread(true);
  delete FBitmap;
  FBitmap = nullptr;
  delete FPalette;
  FPalette = nullptr;
  delete FAdmin;
  FAdmin = nullptr;
}

void TTolpCanvas::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.WinClassName = L"TTolpCanvas";
}

void TTolpCanvas::WndProc(TMessage& Message) {
  // The window goes; a thread stepping into it must not outlive it.
  if (Message.Msg == WM_DESTROY && FMoveThread != nullptr) stopMoveThread(true);
  // Moved or sized: the next frame draws all of the grid.
  if (Message.Msg == WM_WINDOWPOSCHANGED) FChanges.redrawAll();
  TCustomControl::WndProc(Message);
}

int TTolpCanvas::getPenWidth() const {
  return FAdmin->penWidth;
}

// penOrEraser reads the width at each mouse event, so a new value takes effect even in the middle
// of a drag.
void TTolpCanvas::setPenWidth(int value) {
  FAdmin->penWidth = value;
}

int TTolpCanvas::getEraserWidth() const {
  return FAdmin->eraserWidth;
}

void TTolpCanvas::setEraserWidth(int value) {
  FAdmin->eraserWidth = value;
}

bool TTolpCanvas::getDrawing() const {
  return FAdmin->drawing != 0;
}

// Only mouseDown asks for this flag: switching it off during a drag does not end that drag, it
// keeps the next one from starting.
void TTolpCanvas::setDrawing(bool value) {
  FAdmin->drawing = value ? 1 : 0;
}

bool TTolpCanvas::getOpenHole() const {
  return FAdmin->openHole != 0;
}

void TTolpCanvas::setOpenHole(bool value) {
  FAdmin->openHole = value ? 1 : 0;
}

// An interval of 3000000000 ms is held as -1294967296; the cast to 32 unsigned bits gives
// 3000000000 back.
unsigned long TTolpCanvas::getSpeed() const {
  return static_cast<uint32_t>(FAdmin->speed);
}

void TTolpCanvas::setSpeed(unsigned long value) {
  // The engine keeps the 32 bits in a signed field; pacing reads them unsigned.
  FAdmin->speed = static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::string TTolpCanvas::getTitle() const {
  return FAdmin->getTitle();
}

// Passed as a C string, so a title with a zero character inside ends there.
void TTolpCanvas::setTitle(const std::string& text) {
  FAdmin->setTitle(text.c_str());
}

std::string TTolpCanvas::getExtraInfo() const {
  return FAdmin->getExtraInfo();
}

void TTolpCanvas::setExtraInfo(const std::string& text) {
  FAdmin->setExtraInfo(text.c_str());
}

// When the engine refuses the file, sceneLoaded is skipped and the palette keeps its entries.
bool TTolpCanvas::load(const std::string& fileName) {
  if (!FAdmin->loadFile(fileName.c_str())) return false;
  sceneLoaded();
  return true;
}

bool TTolpCanvas::loadBytes(const uint8_t* data, size_t size) {
  if (!FAdmin->loadBytes(data, size)) return false;
  sceneLoaded();
  return true;
}

void TTolpCanvas::sceneLoaded() {
  // One pixel a cell, whatever stretch the control had before.
  SetBounds(Left(), Top(), FAdmin->width, FAdmin->height);
  // The palette object keeps the old colours until the next initColor.
  for (int i = 0; i < 256; ++i) setPaletteColor(i, FAdmin->colours[i], false);
}

bool TTolpCanvas::save(const std::string& fileName) {
  return FAdmin->saveFile(fileName.c_str());
}

bool TTolpCanvas::saveBytes(std::vector<uint8_t>& bytes) const {
  return FAdmin->saveBytes(bytes);
}

// The grain list and the cell grid are separate stores, so emptying a scene takes both calls: an
// entry left in the list would still name a position in the cleared grid.
void TTolpCanvas::clear() {
  FAdmin->resetGrains();
  FAdmin->clearCells();
}

void TTolpCanvas::clearTolp() {
  FAdmin->resetGrains();
}

void Register() {
  RegisterComponents("Samples", {TComponentClass::Of<TTolpCanvas>("TTolpCanvas")});
}
