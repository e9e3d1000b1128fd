// A font for the text of controls: face name, height in pixels (negative: of
// the characters, positive: of the cells), character set and pitch. The GDI
// font is made on first use of Handle and made again after a change.
//
// When the named face is not installed, the system would pick any face of the
// character set; TFont picks an installed face of that character set and of
// the asked pitch instead, so that a proportional layout keeps its widths.
// Given the texts it is to show (CoveredText), it also makes sure that the
// face it takes draws every character of them, and otherwise takes another
// at the same height (FontFaces.h says which). The face is chosen once and
// kept while only the height changes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "Classes.h"

enum TFontPitch : uint8_t { fpDefault, fpVariable, fpFixed };

class TFont : public TObject {
public:
  TFont();
  ~TFont() override;

  std::string Name() const { return FName; }
  void SetName(const std::string& Value);
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  BYTE Charset() const { return FCharset; }
  void SetCharset(BYTE Value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  // UTF-8; empty: no check of the glyphs.
  std::string CoveredText() const { return FCoveredText; }
  void SetCoveredText(const std::string& Value);

  // The face the font is really made with, as the system reports it.
  std::string Face();

  HFONT Handle();

  // After every change; the previous handle is already deleted by then.
  TNotifyEvent OnChange;

private:
  void Changed();

  std::string FName;
  int FHeight;
  BYTE FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = fpDefault;
  std::string FCoveredText;
  HFONT FHandle = nullptr;
  // Empty until Handle chooses it; forgotten when anything but the height changes.
  std::wstring FChosenFace;
  BYTE FChosenCharset = DEFAULT_CHARSET;
};
