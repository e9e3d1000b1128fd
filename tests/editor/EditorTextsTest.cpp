/*
 * Checks the editor's texts in both languages: each one exists, its placeholders match, arguments
 * land in them by number, and a Windows language identifier picks the language. The first test
 * walks the TextId values from 0 up to Count, so a newly added text is covered without a change
 * here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "About.h"
#include "EditorTexts.h"
#include "TolpVersion.h"

namespace {

// The set drops order and repeats, so a translation may put %2 before %1 and still match. Neither
// %0 nor a % at the very end counts.
std::set<std::string> placeholders(const std::string& text) {
  std::set<std::string> found;
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') found.insert(text.substr(i, 2));
  return found;
}

TEST(EditorTexts, EveryTextHasBothLanguagesWithTheSamePlaceholders) {
  const EditorTexts english(Language::English), japanese(Language::Japanese);
  for (int i = 0; i < static_cast<int>(TextId::Count); ++i) {
    const TextId id = static_cast<TextId>(i);
    SCOPED_TRACE(english[id]);
    EXPECT_STRNE(english[id], "");
    EXPECT_STRNE(japanese[id], "");
    EXPECT_EQ(placeholders(english[id]), placeholders(japanese[id]));
  }
}

TEST(EditorTexts, FormatFillsPlaceholdersInOrder) {
  const EditorTexts english(Language::English);
  EXPECT_EQ(english.format(TextId::StatusCell, {"3", "4", "1", "0"}), "x 3, y 4: foreground 1, background 0");
  // The argument itself contains %1 and must come out as typed, so inserted text may not be
  // searched for placeholders again.
  EXPECT_EQ(english.format(TextId::SaveChangesQuestion, {"100%1.tolp"}), "Save the changes to 100%1.tolp?");
  // Missing arguments leave the placeholder.
  EXPECT_EQ(english.format(TextId::StatusZoom, {}), "zoom %1x");
}

TEST(EditorTexts, LanguageFollowsThePrimaryLanguage) {
  // 0x0411 and 0x0811 share the low ten bits 0x11, the primary language; the bits above may differ
  // freely.
  EXPECT_EQ(languageOf(0x0411), Language::Japanese);  // Japanese (Japan)
  EXPECT_EQ(languageOf(0x0409), Language::English);   // English (United States)
  EXPECT_EQ(languageOf(0x0407), Language::English);   // German: English texts
  EXPECT_EQ(languageOf(0x0811), Language::Japanese);  // any Japanese sublanguage
}

TEST(EditorTexts, AboutNamesTheVersionTheCopyrightAndTheLicence) {
  for (Language language : {Language::English, Language::Japanese}) {
    const std::string text = aboutText(EditorTexts(language));
    SCOPED_TRACE(text);
    EXPECT_NE(text.find(TOLP_VERSION), std::string::npos);
    EXPECT_NE(text.find("Copyright (c) 2026 The Tolp developers"), std::string::npos);
    EXPECT_NE(text.find("MIT License"), std::string::npos);
    EXPECT_EQ(text.find('%'), std::string::npos) << "every placeholder filled";
  }
}

}  // namespace
