// The language of the programs' texts: Japanese when the user's interface
// language is Japanese, English for every other. The settings dialog and the
// editor decide alike.
#pragma once

#include <cstdint>

enum class Language : uint8_t { English, Japanese };

// The language of a user interface language identifier (a Windows LANGID, as
// GetUserDefaultUILanguage gives it).
constexpr Language languageOf(uint16_t languageId) {
  constexpr uint16_t kPrimaryJapanese = 0x11;  // LANG_JAPANESE
  return (languageId & 0x3FF) == kPrimaryJapanese ? Language::Japanese : Language::English;
}
