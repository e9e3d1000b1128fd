// The registry of the current user as an ini file: a key stands for the file,
// its subkeys for the sections, their named values for the entries. Every
// value is written as text (REG_SZ).
//
//   TRegIniFile ini("Software\\Maker\\Program");    // opened, made if missing
//   int n = ini.ReadInteger("Section", "Count", 10);
//   ini.WriteBool("Section", "Enabled", true);       // "1"
//
// Reads give the default when the key, the section or the value is missing;
// a value of a type that is no text raises ERegistryException. Writes make the
// section when it is missing and raise ERegistryException when that or the
// write fails. Text is UTF-8 here and UTF-16 in the registry.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "Classes.h"
#include "SysUtils.h"

class ERegistryException : public Exception {
public:
  using Exception::Exception;
};

class TRegIniFile : public TObject {
public:
  // Opens FileName under HKEY_CURRENT_USER, making it when it is missing. If
  // even that fails, reads give their defaults and writes raise.
  explicit TRegIniFile(const std::string& FileName);
  ~TRegIniFile() override;

  std::string FileName() const { return FFileName; }

  // The text up to its first zero character; empty for data of size 0.
  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default);
  // The text through StrToIntDef: the default also for text that is no number.
  int32_t ReadInteger(const std::string& Section, const std::string& Ident, int32_t Default);
  // ReadInteger with the default 0 or 1: true for any number but 0.
  bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);

  void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
  // Decimal text, "-" in front when negative.
  void WriteInteger(const std::string& Section, const std::string& Ident, int32_t Value);
  // "1" or "0".
  void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

private:
  // The section's key opened for reading, or null when it is missing.
  HKEY OpenSection(const std::string& Section) const;

  std::string FFileName;
  HKEY FKey = nullptr;
};
