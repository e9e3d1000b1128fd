// Which installed face a font is made with.
//
// Without a text to cover: the named face when it is installed, otherwise an
// installed face of the character set and pitch.
//
// With a text to cover (the texts a window shows): the first face that the
// system really takes by its name (GetTextFaceW) and that has a glyph for
// every character of the text (GetGlyphIndicesW): the named face; then faces
// that Windows carries with both Japanese and Latin ("MS UI Gothic",
// "Meiryo UI", "Yu Gothic UI"); then the system's message font; then any
// installed face of the pitch, those of the character set first. A system
// may map a missing
// name to a face that lacks Latin letters (a Japanese-only fallback), so
// what was asked for is never trusted. When no face covers the text, the
// one that misses the fewest characters.
#pragma once

#include <windows.h>

#include <string>

#include "Font.h"

struct TFontFace {
  std::wstring Name;
  BYTE Charset;
};

TFontFace ChooseFontFace(const LOGFONTW& Wanted, TFontPitch Pitch, const std::wstring& Covered);

// The characters of Text that the font selected into Dc has no glyph for.
std::wstring MissingGlyphs(HDC Dc, const std::wstring& Text);
