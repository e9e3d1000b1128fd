#include "Font.h"

#include <cwchar>

#include "SysUtils.h"

namespace {

struct FaceSearch {
  TFontPitch pitch;
  std::wstring found;
};

int CALLBACK acceptAnyFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

int CALLBACK acceptFaceOfPitch(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD, LPARAM search) {
  auto* wanted = reinterpret_cast<FaceSearch*>(search);
  // Faces starting with "@" are the vertical-writing twins.
  if (font->lfFaceName[0] == L'@') return 1;
  // TMPF_FIXED_PITCH set means variable pitch.
  bool variable = (metrics->tmPitchAndFamily & TMPF_FIXED_PITCH) != 0;
  if (wanted->pitch == fpVariable && !variable) return 1;
  if (wanted->pitch == fpFixed && variable) return 1;
  wanted->found = font->lfFaceName;
  return 0;
}

bool faceInstalled(HDC dc, const std::wstring& face, BYTE charset) {
  LOGFONTW query{};
  query.lfCharSet = charset;
  wcsncpy(query.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  bool found = false;
  EnumFontFamiliesExW(dc, &query, acceptAnyFace, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

std::wstring faceFor(HDC dc, BYTE charset, TFontPitch pitch) {
  LOGFONTW query{};
  query.lfCharSet = charset;
  FaceSearch search{pitch, {}};
  EnumFontFamiliesExW(dc, &query, acceptFaceOfPitch, reinterpret_cast<LPARAM>(&search), 0);
  return search.found;
}

}  // namespace

TFont::TFont() : FName("MS Sans Serif"), FHeight(-11) {}

TFont::~TFont() {
  if (FHandle != nullptr) DeleteObject(FHandle);
}

void TFont::SetName(const std::string& Value) {
  if (Value == FName) return;
  FName = Value;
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
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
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
  std::wstring face = Utf8ToWide(FName);
  HDC screen = GetDC(nullptr);
  if (!faceInstalled(screen, face, FCharset)) {
    std::wstring other = faceFor(screen, FCharset, FPitch);
    if (!other.empty()) face = other;
  }
  ReleaseDC(nullptr, screen);
  wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  FHandle = CreateFontIndirectW(&font);
  return FHandle;
}
