// The 256 colours of the cell bytes as a Windows logical palette.
//
// Entries are set one by one (setEntry, setColor); createPalette makes the
// GDI palette from them, replacing the one made before. Changing an entry
// does not touch an existing GDI palette.
#pragma once

#include <windows.h>

#include <cstdint>

#include "Tolpadmin.h"

class TPalette2 {
public:
  static constexpr int32_t kMaxEntries = 256;

  int32_t entryCount;  // entries of the GDI palette last made
  HPALETTE handle;     // the GDI palette, null until createPalette
  LOGPALETTE* logPalette;

  TPalette2();
  ~TPalette2();
  TPalette2(const TPalette2&) = delete;
  TPalette2& operator=(const TPalette2&) = delete;

  void setEntry(int32_t index, uint8_t red, uint8_t green, uint8_t blue);
  void setColor(int32_t index, TColor color);  // the flag byte is dropped
  TColor getColor(int32_t index) const;        // flag byte 0
  HPALETTE createPalette(int32_t count);
};
