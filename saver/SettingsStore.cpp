/*
 * Reads and writes the settings through FIni, with one override held for the whole process. Once
 * ShowSceneAlone has been called, stores already open and stores opened later answer from it for
 * the two switches and the scene files, while the other reads and the writes still go to the
 * registry.
 */
#include "SettingsStore.h"

#include <cstring>
#include <optional>

using SaverSettings::Section;

namespace {

// Optional, so that having no scene set differs from having one with an empty path.
std::optional<std::string> SceneShownAlone;

// Compares the text, not the pointers: the constants in the header are separate objects in each
// source file that includes it.
bool Is(const char* Name, const char* Setting) {
  return std::strcmp(Name, Setting) == 0;
}

}  // namespace

void ShowSceneAlone(const std::string& Path) {
  SceneShownAlone = Path;
}

template <typename Value, typename ReadValue>
Value TSettingsStore::Guarded(ReadValue Read, Value Default) {
  if (FUnreadable == TUnreadableValue::Raise) return Read();
  try {
    return Read();
  } catch (const ERegistryException&) {
    return Default;
  }
}

bool TSettingsStore::Read(const TBoolSetting& Setting) {
  // Answered before the registry is touched, so an unreadable stored value cannot raise for these
  // two.
  if (SceneShownAlone) {
    if (Is(Setting.Name, SaverSettings::LoadFile.Name)) return true;
    if (Is(Setting.Name, SaverSettings::SaveFile.Name)) return false;
  }
  return Guarded([&] { return FIni.ReadBool(Section, Setting.Name, Setting.Default); }, Setting.Default);
}

int32_t TSettingsStore::Read(const TIntegerSetting& Setting) {
  return Guarded([&] { return FIni.ReadInteger(Section, Setting.Name, Setting.Default); }, Setting.Default);
}

std::string TSettingsStore::Read(const TTextSetting& Setting) {
  return Guarded([&] { return FIni.ReadString(Section, Setting.Name, ""); }, std::string());
}

std::vector<std::string> TSettingsStore::ReadSceneFiles() {
  // Skips the splitting, so a path that contains ";" stays one name.
  if (SceneShownAlone) return {*SceneShownAlone};
  return SplitFileList(Read(SaverSettings::FileName));
}

std::string TSettingsStore::ReadText(const TIntegerSetting& Setting) {
  const std::string defaultText = std::to_string(Setting.Default);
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
