// The font of a form's controls: which face it is made with, and that the
// face draws every character of the texts the form shows.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "Font.h"
#include "SysUtils.h"
#include "TextFitSupport.h"

namespace {

struct Metrics {
  int characterHeight;
  bool variablePitch;
};

Metrics metricsOf(TFont& font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font.Handle());
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
  // TMPF_FIXED_PITCH set means variable pitch.
  return {metrics.tmHeight - metrics.tmInternalLeading, (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) != 0};
}

// Faces Wine carries itself serve as the ones installed (Marlett has
// symbols only); the Japanese face that takes over is whichever the machine
// has.
TEST(FontFace, IsTheNamedOneWhenItDrawsTheTextsAndOneThatDrawsThemOtherwise) {
  struct Case {
    const char* name;
    BYTE charset;
    TFontPitch pitch;
    const char* covered;
    bool keepsName;
  };
  const Case cases[] = {
      {"Tahoma", ANSI_CHARSET, fpDefault, "", true},
      {"Tahoma", DEFAULT_CHARSET, fpVariable, "OK Cancel 0123456789 (s):", true},
      {"Marlett", SYMBOL_CHARSET, fpDefault, "設定 OK", false},
      {"No Such Face", SHIFTJIS_CHARSET, fpVariable, "「Tolp」スクリーンセーバーの設定 間隔(秒)：OK", false},
      {"ＭＳ Ｐゴシック", SHIFTJIS_CHARSET, fpVariable, "Tolpファイルを読み込む Ok Cancel 240", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " for \"" + c.covered + "\"");
    TFont font;
    font.SetName(c.name);
    font.SetCharset(c.charset);
    font.SetPitch(c.pitch);
    font.SetHeight(-12);
    font.SetCoveredText(c.covered);
    const std::string face = font.Face();
    if (c.keepsName) {
      EXPECT_EQ(face, c.name);
    } else {
      EXPECT_EQ(charactersWithoutGlyph(font.Handle(), Utf8ToWide(c.covered)), L"") << "in " << face;
    }
    const Metrics metrics = metricsOf(font);
    EXPECT_EQ(metrics.characterHeight, 12) << "the same height, in " << face;
    if (c.pitch == fpVariable) {
      EXPECT_TRUE(metrics.variablePitch) << face;
    }
  }
}

// The test sessions set Wine's faces (scripts/wine-session.sh): pinned, the
// dialog's face name is a Japanese face with Latin letters; where the
// fallback face wins, it is one without, and the tests of faces and captions
// that run there rest on the programs' own choice.
TEST(FontFace, TheSessionAnswersTheDialogsFaceNameAsItsFacesAreSet) {
  const char* faces = std::getenv("TOLP_WINE_FACES");
  const bool fallback = faces != nullptr && std::string(faces) == "fallback";
  LOGFONTW asked{};
  asked.lfHeight = -12;
  asked.lfCharSet = SHIFTJIS_CHARSET;
  wcscpy(asked.lfFaceName, L"ＭＳ Ｐゴシック");
  HFONT font = CreateFontIndirectW(&asked);
  EXPECT_EQ(charactersWithoutGlyph(font, L"設定").empty(), true);
  EXPECT_EQ(charactersWithoutGlyph(font, L"Tolp OK 20").empty(), !fallback);
  DeleteObject(font);
}

TEST(FontFace, IsChosenOnceAndAgainOnlyWhenMoreThanTheHeightChanges) {
  TFont font;
  font.SetName("Marlett");
  font.SetCharset(SYMBOL_CHARSET);
  font.SetHeight(-12);
  font.SetCoveredText("設定");
  const std::string japanese = font.Face();
  ASSERT_NE(japanese, "Marlett");
  font.SetHeight(-24);
  EXPECT_EQ(font.Face(), japanese);
  EXPECT_EQ(metricsOf(font).characterHeight, 24);
  font.SetCoveredText("");
  EXPECT_EQ(font.Face(), "Marlett");
  font.SetCoveredText("設定");
  EXPECT_EQ(font.Face(), japanese);
  font.SetName("Tahoma");
  font.SetCharset(DEFAULT_CHARSET);
  font.SetCoveredText("Settings");
  EXPECT_EQ(font.Face(), "Tahoma");
}

}  // namespace
