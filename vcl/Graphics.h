// Colours and the drawing canvas.
//
//   TColor    0x00BBGGRR with a flag byte on top; 0xFF in the flag byte names
//             a system colour (clBtnFace) that ColorToRGB resolves
//   TCanvas   a device context, Handle, made on first use by CreateHandle
//             in the canvases that know where to get one
#pragma once

#include <windows.h>

#include <cstdint>

#include "Classes.h"

typedef uint32_t TColor;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBtnFace = 0xFF000000 | COLOR_BTNFACE;
constexpr TColor clAppWorkSpace = 0xFF000000 | COLOR_APPWORKSPACE;

// The colour a GDI call understands: system colours looked up, others as they are.
COLORREF ColorToRGB(TColor Color);

class TCanvas : public TObject {
public:
  // The device context to draw on; CreateHandle supplies one when none is set.
  HDC Handle();
  void SetHandle(HDC Value) { FHandle = Value; }
  bool HandleAllocated() const { return FHandle != nullptr; }

protected:
  virtual void CreateHandle() {}

private:
  HDC FHandle = nullptr;
};
