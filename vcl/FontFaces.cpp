#include "FontFaces.h"

#include <cwchar>
#include <vector>

namespace {

// Faces with both Japanese and Latin that Windows carries.
const wchar_t* const kFacesForJapaneseAndLatin[] = {L"MS UI Gothic", L"Meiryo UI", L"Yu Gothic UI"};

bool variablePitch(const TEXTMETRICW& metrics) {
  // TMPF_FIXED_PITCH set means variable pitch.
  return (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) != 0;
}

bool pitchFits(TFontPitch pitch, bool variable) {
  return pitch == fpDefault || (pitch == fpVariable) == variable;
}

struct FaceSearch {
  TFontPitch pitch;
  std::vector<TFontFace> found;
};

int CALLBACK collectFaceOfPitch(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD, LPARAM search) {
  auto* wanted = reinterpret_cast<FaceSearch*>(search);
  // Faces starting with "@" are the vertical-writing twins.
  if (font->lfFaceName[0] == L'@') return 1;
  if (!pitchFits(wanted->pitch, variablePitch(*metrics))) return 1;
  for (const TFontFace& known : wanted->found)
    if (known.Name == font->lfFaceName) return 1;
  wanted->found.push_back({font->lfFaceName, font->lfCharSet});
  return 1;
}

// The installed faces of the character set (of any for DEFAULT_CHARSET) and
// pitch, in the system's order, each with a character set it has.
std::vector<TFontFace> facesOf(HDC dc, BYTE charset, TFontPitch pitch) {
  LOGFONTW query{};
  query.lfCharSet = charset;
  FaceSearch search{pitch, {}};
  EnumFontFamiliesExW(dc, &query, collectFaceOfPitch, reinterpret_cast<LPARAM>(&search), 0);
  return search.found;
}

int CALLBACK acceptAnyFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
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

TFontFace messageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return {L"", DEFAULT_CHARSET};
  return {metrics.lfMessageFont.lfFaceName, metrics.lfMessageFont.lfCharSet};
}

struct Fit {
  bool taken;      // the system made the font with the face asked for
  size_t missing;  // characters of the text without a glyph
};

Fit fitOf(HDC dc, LOGFONTW font, const TFontFace& face, const std::wstring& covered) {
  wcsncpy(font.lfFaceName, face.Name.c_str(), LF_FACESIZE - 1);
  font.lfFaceName[LF_FACESIZE - 1] = L'\0';
  font.lfCharSet = face.Charset;
  HFONT handle = CreateFontIndirectW(&font);
  if (handle == nullptr) return {false, covered.size()};
  HGDIOBJ previous = SelectObject(dc, handle);
  wchar_t taken[LF_FACESIZE] = L"";
  GetTextFaceW(dc, LF_FACESIZE, taken);
  Fit fit{_wcsicmp(taken, font.lfFaceName) == 0, MissingGlyphs(dc, covered).size()};
  SelectObject(dc, previous);
  DeleteObject(handle);
  return fit;
}

}  // namespace

std::wstring MissingGlyphs(HDC Dc, const std::wstring& Text) {
  if (Text.empty()) return {};
  std::vector<WORD> glyphs(Text.size());
  if (GetGlyphIndicesW(Dc, Text.c_str(), static_cast<int>(Text.size()), glyphs.data(),
                       GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
    return Text;
  std::wstring missing;
  for (size_t i = 0; i < Text.size(); ++i) {
    // A character outside the basic plane comes as two halves; GDI looks
    // each half up on its own and finds nothing: such text is not judged.
    if (IS_HIGH_SURROGATE(Text[i]) || IS_LOW_SURROGATE(Text[i])) continue;
    // Control characters (a menu's tab) are never drawn.
    if (Text[i] < L' ') continue;
    if (glyphs[i] == 0xFFFF && missing.find(Text[i]) == std::wstring::npos) missing += Text[i];
  }
  return missing;
}

TFontFace ChooseFontFace(const LOGFONTW& Wanted, TFontPitch Pitch, const std::wstring& Covered) {
  const TFontFace named{Wanted.lfFaceName, Wanted.lfCharSet};
  HDC screen = GetDC(nullptr);
  TFontFace chosen = named;
  if (Covered.empty()) {
    if (!faceInstalled(screen, named.Name, named.Charset)) {
      std::vector<TFontFace> others = facesOf(screen, named.Charset, Pitch);
      if (!others.empty()) chosen.Name = others.front().Name;
    }
  } else {
    std::vector<TFontFace> candidates{named};
    for (const wchar_t* face : kFacesForJapaneseAndLatin) candidates.push_back({face, SHIFTJIS_CHARSET});
    candidates.push_back(messageFont());
    for (const TFontFace& face : facesOf(screen, named.Charset, Pitch)) candidates.push_back({face.Name, named.Charset});
    for (const TFontFace& face : facesOf(screen, DEFAULT_CHARSET, Pitch)) candidates.push_back(face);
    size_t fewestMissing = Covered.size() + 1;
    for (const TFontFace& candidate : candidates) {
      if (candidate.Name.empty()) continue;
      const Fit fit = fitOf(screen, Wanted, candidate, Covered);
      if (!fit.taken || fit.missing >= fewestMissing) continue;
      chosen = candidate;
      fewestMissing = fit.missing;
      if (fewestMissing == 0) break;
    }
  }
  ReleaseDC(nullptr, screen);
  return chosen;
}
