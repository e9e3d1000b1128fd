/*
 * Keeps a GDI font in step with its properties by making it only when Handle is asked for it. Each
 * setter ignores an equal value, otherwise stores it and calls Changed, which drops the cached
 * handle before it notifies. Setters that bear on the choice of face also clear FChosenFace, so
 * the search through the installed fonts is not repeated for a mere change of height.
 */
#include "Font.h"

#include <cwchar>

#include "FontFaces.h"
#include "SysUtils.h"

TFont::TFont() : FName("MS Sans Serif"), FHeight(-11) {}

TFont::~TFont() {
  if (FHandle != nullptr) DeleteObject(FHandle);
}

void TFont::SetName(const std::string& Value) {
  if (Value == FName) return;
  FName = Value;
  // Cleared before Changed, because an OnChange handler may call Handle at once and would get the
  // old face.
  FChosenFace.clear();
  Changed();
}

void TFont::SetHeight(int Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Changed();
}

void TFont::SetCharset(BYTE Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  FChosenFace.clear();
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  FChosenFace.clear();
  Changed();
}

void TFont::SetCoveredText(const std::string& Value) {
  if (Value == FCoveredText) return;
  FCoveredText = Value;
  FChosenFace.clear();
  Changed();
}

void TFont::Changed() {
  if (FHandle != nullptr) {
    DeleteObject(FHandle);
    FHandle = nullptr;
  }
  if (OnChange) OnChange(this);
}

HFONT TFont::Handle() {
  if (FHandle != nullptr) return FHandle;
  static const BYTE pitches[] = {DEFAULT_PITCH, VARIABLE_PITCH, FIXED_PITCH};
  LOGFONTW font{};
  font.lfHeight = FHeight;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = FCharset;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = pitches[FPitch];
  if (FChosenFace.empty()) {
    wcsncpy(font.lfFaceName, Utf8ToWide(FName).c_str(), LF_FACESIZE - 1);
    const TFontFace chosen = ChooseFontFace(font, FPitch, Utf8ToWide(FCoveredText));
    FChosenFace = chosen.Name;
    FChosenCharset = chosen.Charset;
  }
  // wcsncpy fills the rest with zeros, so a shorter chosen name leaves nothing of the asked one
  // behind.
  wcsncpy(font.lfFaceName, FChosenFace.c_str(), LF_FACESIZE - 1);
  font.lfCharSet = FChosenCharset;
  FHandle = CreateFontIndirectW(&font);
  return FHandle;
}

std::string TFont::Face() {
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, Handle());
  wchar_t face[LF_FACESIZE] = L"";
  GetTextFaceW(screen, LF_FACESIZE, face);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return WideToUtf8(face);
}
