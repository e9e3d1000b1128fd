// The settings dialog's texts in English and Japanese (UTF-8): Japanese when
// the user's interface language is Japanese, English otherwise. The English
// ones fit the bounds laid out for the Japanese ones.
#pragma once

#include <string>

#include "Language.h"

struct SettingTexts {
  const char* Caption;
  const char* GroupBox1;
  const char* chkLoadFile;
  const char* chkLoadFileHint;
  const char* Label1;
  const char* Button1;
  const char* chkSaveFile;
  const char* chkSaveFileHint;
  const char* GroupBox2;
  const char* Label2;
  const char* Label3;
  const char* Label5;
  const char* chkMoveWindow;
  const char* chkMoveWindowHint;
  const char* Label4;
  const char* Button2;
  const char* Button3;
  const char* chkUseThread;
  const char* chkUseThreadHint;
  const char* OpenDialog1Filter;
  // Shown when OK cannot write a value; "%1" is the store's error.
  const char* WriteFailed;
};

const SettingTexts& settingTexts(Language language);

// Every character the dialog may show in its font: its texts and what the
// number fields hold.
std::string shownCharacters(const SettingTexts& texts);

// WriteFailed with the store's error in place of "%1".
std::string writeFailedMessage(const SettingTexts& texts, const std::string& error);
