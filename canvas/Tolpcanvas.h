// The grain canvas: a control that owns one engine, one palette and one
// 8-bit bitmap whose bits are the engine's cell grid, so a frame is shown by
// one block transfer.
//
//   auto* canvas = new TTolpCanvas(form);
//   canvas->SetParent(form);
//   canvas->SetBounds(0, 0, 240, 260);   // the first Paint builds the default scene
//   canvas->setAutoMove(true);           // or call move1step from the idle event
//
// Supported: the published properties below (accessor pairs; the defaults
// are those the constructor sets), colours kept in the engine's table and
// mirrored into the palette, sizing and zoom, scene files, paced stepping from
// the caller or from a TMoveThread, pointer drawing and the grain API.
// Every operation runs on the main thread.
//
// Limits: a grid made from sizes (initSize, Paint, InnerWidth/InnerHeight)
// is 32 to 524 288 cells wide, a multiple of 4, at least 32 rows high and
// holds at most 2^24 cells, the positions a grain entry can hold: a taller
// request gets 2^24 / width rows. A scene file with a width that is not a
// multiple of 4 keeps its grid apart from the bitmap, whose rows are padded,
// and copies it in row by row before each transfer.
//
// A frame puts only the cells that changed since the last one drawn (found
// against a copy of the grid), one pixel a cell or, with AllowZoom, k x k
// pixels a cell; a paint, new colours, a move or another size or zoom draw
// the whole grid, and so does every frame of a stretch that is not whole cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"
#include "Directbitmap.h"
#include "GridChanges.h"
#include "Palette.h"
#include "TolpGridSize.h"
#include "Tolpadmin.h"

class TMoveThread;

// Exported by name, so that other programs can reach the component in the saver.
class __declspec(dllexport) TTolpCanvas : public TCustomControl, public TolpOwner {
public:
  explicit TTolpCanvas(TComponent* AOwner);
  ~TTolpCanvas() override;

  // --- published properties (default after the colon) ---
  int getPenWidth() const;  // PenWidth: 2
  void setPenWidth(int value);
  int getEraserWidth() const;  // EraserWidth: 4
  void setEraserWidth(int value);
  bool getDrawing() const;  // UserDrawing: true
  void setDrawing(bool value);
  int DrawColorIndex() const { return FDrawColorIndex; }  // DrawColorIndex: 1
  void SetDrawColorIndex(int value) { FDrawColorIndex = value; }
  TDrawMask DrawColorMask() const { return FDrawColorMask; }  // DrawColorMask: DrawForeground
  void SetDrawColorMask(TDrawMask value) { FDrawColorMask = value; }
  bool getOpenHole() const;  // AutoOpenHole: true
  void setOpenHole(bool value);
  TColor getColor0() const { return getForeColor(0); }  // BgColor: 0x000000
  void setColor0(TColor color) { setForeColor(0, color, true); }
  TColor getColor1() const { return getForeColor(1); }  // WallColor: 0x808080
  void setColor1(TColor color) { setForeColor(1, color, true); }
  TColor getColor14() const { return getForeColor(14); }  // TolpColor1a: 0xFFFF00
  void setColor14(TColor color) { setForeColor(14, color, true); }
  TColor getColor15() const { return getForeColor(15); }  // TolpColor1b: 0xFF0000
  void setColor15(TColor color) { setForeColor(15, color, true); }
  TColor getColor12() const { return getForeColor(12); }  // TolpColor2a: 0xFFFFFF
  void setColor12(TColor color) { setForeColor(12, color, true); }
  TColor getColor13() const { return getForeColor(13); }  // TolpColor2b: 0x808080
  void setColor13(TColor color) { setForeColor(13, color, true); }
  unsigned long getSpeed() const;  // MoveInterval: 0 ms
  void setSpeed(unsigned long value);
  std::string getTitle() const;  // Title: none
  void setTitle(const std::string& text);
  std::string getExtraInfo() const;  // ExtraInfo: none
  void setExtraInfo(const std::string& text);
  int getInnerWidth() const;  // InnerWidth: 0
  void setInnerWidth(int w);
  int getInnerHeight() const;  // InnerHeight: 0
  void setInnerHeight(int h);
  bool AllowZoom() const { return FAllowZoom; }  // AllowZoom: false
  void setAllowZoom(bool b);
  bool AutoMove() const { return FAutoMove; }  // AutoMove: false
  void setAutoMove(bool b);
  const TMouseEvent& GetOnMouseDown() const { return FOnMouseDown; }  // OnMouseDown: none
  void SetOnMouseDown(TMouseEvent handler) { FOnMouseDown = std::move(handler); }
  const TMouseEvent& GetOnMouseUp() const { return FOnMouseUp; }  // OnMouseUp: none
  void SetOnMouseUp(TMouseEvent handler) { FOnMouseUp = std::move(handler); }
  const TMouseMoveEvent& GetOnMouseMove() const { return FOnMouseMove; }  // OnMouseMove: none
  void SetOnMouseMove(TMouseMoveEvent handler) { FOnMouseMove = std::move(handler); }
  const TNotifyEvent& GetOnFPSChange() const { return FOnFPSChange; }  // OnFPSChange: none
  void SetOnFPSChange(TNotifyEvent handler) { FOnFPSChange = std::move(handler); }
  // Align: alNone, inherited from TControl.

  // --- sizing and zoom ---
  using GridSize = TolpGridSize;
  // The grid initSize makes for a request of w x h cells (see Limits above).
  static GridSize gridSizeFor(int32_t w, int32_t h) { return tolpGridSizeFor(w, h); }
  // A new grid of about w x h cells with the default scene in it.
  void initSize(int w, int h);
  void init() { initSize(getInnerWidth(), getInnerHeight()); }
  // The engine's file readers call this after setting its width and height.
  void setSize() override;
  // Control pixels to cells.
  void transXY(int& x, int& y) const;
  // Bytes in one row of the cell grid.
  int getScanLine() const;

  // --- colours ---
  void setForeColor(int index, TColor color, bool redraw);
  TColor getForeColor(int index) const;
  void setBackgroundColor(int index, TColor color, bool redraw);
  TColor getBackgroundColor(int index) const;
  void setPaletteColor(int index, TColor color, bool redraw);
  TColor getPaletteColor(int index) const;
  // Rebuilds the palette object and the bitmap's colour table.
  void initColor();
  void realize();
  // initColor, then repaint.
  void ColorChanged();
  HPALETTE GetPalette() override;

  // --- scene ---
  bool load(const std::string& fileName);
  bool save(const std::string& fileName);
  // The same for a whole scene file in memory; no file is read or written.
  bool loadBytes(const uint8_t* data, size_t size);
  bool saveBytes(std::vector<uint8_t>& bytes) const;
  void clear();
  void clearTolp();

  // --- stepping ---
  // One paced frame: a pending shuffle, then, when MoveInterval has passed,
  // count it, step the engine (while showing) and show the result.
  void move1step();
  // Milliseconds until move1step will take the next frame: 0 when it would
  // take one now. A driver may sleep that long instead of calling it early.
  uint32_t timeToNextStep() const;
  int getFPS() const { return FFPS; }

  // --- pointer drawing and the grain API ---
  void mouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void mouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void mouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void drawTolp(int x, int y, int colour, int width);
  void setPixel(int x, int y, int value, TDrawMask mask);
  int getPixel(int x, int y, TDrawMask mask) const;
  void drawLine(int x1, int y1, int x2, int y2, int value, int width, TDrawMask mask);
  void addTolp(int type, int x, int y);
  void deleteTolp(int x, int y, int w, int h);
  // The grains on these cells (positions y * width + x), in one pass.
  void deleteTolpsAt(const std::vector<int32_t>& positions);
  uint32_t getTolpInfo(int index) const;
  // The number of grains in the grain list.
  int getTolpCount() const;
  void setTolpInfo(int index, uint32_t entry);
  void setTolpMove(int type, int state, int nibble, TMoveDirection direction);
  int getTolpMove(int type, int state, int nibble) const;
  void copyTolpMove(int destination, int source);

  void WndProc(TMessage& Message) override;
  void Paint() override;

protected:
  // The window class is named after the control, so that other programs find it.
  void CreateParams(TCreateParams& Params) override;

private:
  friend struct TolpCanvasInternals;  // the tests' view of the fields below
  friend class TMoveThread;           // forgets itself when a step failed

  bool neverSized() const;
  // After a scene was read: the control takes the grid's size and the
  // palette the scene's colours.
  void sceneLoaded();
  bool hasGrid() const;
  // Points the engine at the new bitmap's bits, or at a grid of its own when
  // the bitmap pads its rows.
  void attachGrid();
  void storeColor(int index, TColor color);
  void colorsStored(bool redraw);
  void copyToScreen();
  // The changed parts, or all of it, to the device context.
  void drawChanges(HDC dc);
  // Pixels a cell side on screen: 1 without zoom, k when the control is k
  // times the grid both ways, 0 for any other stretch.
  int shownCellScale() const;
  void stopMoveThread(bool wait);
  // Calls a user's handler, if one is set, through a copy (the handler may
  // replace or delete itself); false when it deleted the canvas.
  template <class Handler, class... Args>
  bool callUserHandler(const Handler& handler, Args... args);
  // The value and brush width of a button: the pen for the left one, the
  // eraser for every other.
  void penOrEraser(TMouseButton button, int& value, int& width) const;
  void forgetMoveThread(TMoveThread* thread);

  int FSizedWidth = 0;
  int FSizedHeight = 0;
  bool FAllowZoom = false;
  TDirectBitmap* FBitmap = nullptr;
  TPalette2* FPalette = nullptr;
  TolpAdmin* FAdmin = nullptr;
  TMoveThread* FMoveThread = nullptr;
  bool FColorChanged = false;
  int FDrawColorIndex = 0;
  int FLastX = 0;
  int FLastY = 0;
  bool FDragging = false;
  TDrawMask FDrawColorMask = DrawDirect;
  TMouseButton FDragButton = mbLeft;
  bool FShuffled = false;
  uint32_t FLastStepTime = 0;
  uint32_t FLastFPSTime = 0;
  int FFPS = 0;
  int FFrameCount = 0;
  bool FAutoMove = false;
  int FPourCount = 0;
  TMouseEvent FOnMouseDown;
  TMouseEvent FOnMouseUp;
  TMouseMoveEvent FOnMouseMove;
  TNotifyEvent FOnFPSChange;

  // What changed since the last frame drawn, and the scale it was drawn at.
  GridChanges FChanges{kCellsAPutCosts};
  int FShownScale = 0;
  // A put costs about as much as drawing this many more cells (the call and
  // its set-up; under Wine no round trip to the server): areas closer merge.
  static constexpr int64_t kCellsAPutCosts = 512;

  // The cell grid of a scene whose width is not a multiple of 4; empty otherwise.
  std::vector<uint8_t> FUnpaddedCells;
  // Expires with the canvas: a caller of a user's handler sees whether the
  // handler deleted the canvas.
  std::shared_ptr<char> FLifetime = std::make_shared<char>();
};

template <class Handler, class... Args>
bool TTolpCanvas::callUserHandler(const Handler& handler, Args... args) {
  if (!handler) return true;
  const Handler copy = handler;
  const std::weak_ptr<char> alive = FLifetime;
  copy(args...);
  return !alive.expired();
}

// Registers TTolpCanvas on the component palette page "Samples".
void Register();
