// The saver's nine settings in the registry of the current user: key
// "Software\TolpScreenSaver", section "TolpSaver", every value stored as text
// (integers in decimal, booleans as "0" and "1"). Settings written in one run
// are read in the next, by this program or another copy of it.
//
//   TSettingsStore store;                          // opens the key, makes it if missing
//   bool load = store.Read(SaverSettings::LoadFile);
//   store.Write(SaverSettings::Width, 320);        // makes the section if missing
//
// A missing key, section or value reads as the default; so does stored text
// that is no integer, for an integer or boolean read. A value of a type that
// is no text raises ERegistryException (or reads as the default, for a store
// opened with TUnreadableValue::ReadDefault), and so does a failed write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Registry.h"
#include "SceneFileList.h"
#include "TolpDefaults.h"

struct TBoolSetting {
  const char* Name;
  bool Default;
};

struct TIntegerSetting {
  const char* Name;
  int32_t Default;
};

struct TTextSetting {
  const char* Name;
};

namespace SaverSettings {

constexpr char Key[] = "Software\\TolpScreenSaver";
constexpr char Section[] = "TolpSaver";

// In the order in which the saver and the dialog read them and the dialog writes them.
constexpr TBoolSetting LoadFile{"LoadFile", false};            // pick a scene file from FileName
constexpr TTextSetting FileName{"FileName"};                   // scene file paths joined by ";"
constexpr TBoolSetting SaveFile{"SaveFile", false};            // write the scene back on exit
constexpr TIntegerSetting Width{"Width", kDefaultSceneWidth};  // canvas size without a scene file
constexpr TIntegerSetting Height{"Height", kDefaultSceneHeight};
constexpr TIntegerSetting Speed{"Speed", kDefaultSpeed};                // least milliseconds between steps
constexpr TBoolSetting MoveRandom{"MoveRandom", true};                  // move the canvas now and then
constexpr TIntegerSetting Interval{"Interval", kDefaultWanderSeconds};  // seconds between two moves
constexpr TBoolSetting UseThread{"UseThread", false};                   // steps from the move thread

}  // namespace SaverSettings

// What a read does with a value it cannot read (one of a type that is no
// text): raise, or give the default, as the settings dialog does so that the
// user can put right what another program stored.
enum class TUnreadableValue { Raise, ReadDefault };

// The store opened once; its key is closed when it goes, also after an error.
class TSettingsStore {
public:
  explicit TSettingsStore(TUnreadableValue Unreadable = TUnreadableValue::Raise)
      : FIni(SaverSettings::Key), FUnreadable(Unreadable) {}

  bool Read(const TBoolSetting& Setting);
  int32_t Read(const TIntegerSetting& Setting);
  std::string Read(const TTextSetting& Setting);
  // The scene files to pick from: the FileName list split as SplitFileList
  // does, or the one scene shown alone, its name whole.
  std::vector<std::string> ReadSceneFiles();
  // An integer setting's stored text as it is, number or not; the default's
  // decimal text when the value is missing.
  std::string ReadText(const TIntegerSetting& Setting);

  void Write(const TBoolSetting& Setting, bool Value);
  void Write(const TIntegerSetting& Setting, int32_t Value);
  void Write(const TTextSetting& Setting, const std::string& Value);

private:
  template <typename Value, typename ReadValue>
  Value Guarded(ReadValue Read, Value Default);

  TRegIniFile FIni;
  TUnreadableValue FUnreadable;
};

// Shows one scene alone in this run, as the editor's preview asks: reads of
// LoadFile and SaveFile give on and off and ReadSceneFiles gives Path alone,
// whatever is stored, so the scene is loaded and never written back. Nothing
// stored changes.
void ShowSceneAlone(const std::string& Path);
