/*
 * Passes typed reads and writes on to FIni and splits the stored list of scene files. Reads go
 * through Guarded, which decides what an unreadable value does; writes go straight through, so
 * their errors reach the caller.
 */
#include "Settings.h"

using SaverSettings::Section;

template <typename Value, typename ReadValue>
Value TSettingsStore::Guarded(ReadValue Read, Value Default) {
  // Called outside the try, so the exception leaves unchanged; below, only ERegistryException is
  // turned into the default.
  if (FUnreadable == TUnreadableValue::Raise) return Read();
  try {
    return Read();
  } catch (const ERegistryException&) {
    return Default;
  }
}

bool TSettingsStore::Read(const TBoolSetting& Setting) {
  return Guarded([&] { return FIni.ReadBool(Section, Setting.Name, Setting.Default); }, Setting.Default);
}

int32_t TSettingsStore::Read(const TIntegerSetting& Setting) {
  return Guarded([&] { return FIni.ReadInteger(Section, Setting.Name, Setting.Default); }, Setting.Default);
}

std::string TSettingsStore::Read(const TTextSetting& Setting) {
  return Guarded([&] { return FIni.ReadString(Section, Setting.Name, ""); }, std::string());
}

std::string TSettingsStore::ReadText(const TIntegerSetting& Setting) {
  const std::string defaultText = std::to_string(Setting.Default);
  // Read as a string, not an integer, so that text which is no number comes back as stored.
  return Guarded([&] { return FIni.ReadString(Section, Setting.Name, defaultText); }, defaultText);
}

void TSettingsStore::Write(const TBoolSetting& Setting, bool Value) {
  FIni.WriteBool(Section, Setting.Name, Value);
}

void TSettingsStore::Write(const TIntegerSetting& Setting, int32_t Value) {
  FIni.WriteInteger(Section, Setting.Name, Value);
}

void TSettingsStore::Write(const TTextSetting& Setting, const std::string& Value) {
  FIni.WriteString(Section, Setting.Name, Value);
}

std::vector<std::string> SplitFileList(const std::string& List) {
  std::vector<std::string> names;
  size_t start = 0;
  // Names past MaxSceneFiles are dropped. Empty parts count as names: "a;;b" gives three, "a;"
  // gives "a" and an empty one, and an empty list gives one empty name.
  while (names.size() < MaxSceneFiles) {
    size_t semicolon = List.find(';', start);
    if (semicolon == std::string::npos) {
      names.push_back(List.substr(start));
      break;
    }
    names.push_back(List.substr(start, semicolon - start));
    start = semicolon + 1;
  }
  return names;
}
