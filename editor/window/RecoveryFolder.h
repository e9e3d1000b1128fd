// The recovery copies of the editors of this user, in a folder of the local
// application data (%LOCALAPPDATA%\Tolp\Recovery), never beside the user's
// files. Each editor window keeps, under a name of its own (its process id
// and the time it began):
//   NAME.tolp  the scene, written through the crash-safe save;
//   NAME.path  the file the scene was edited from (UTF-8; empty for none);
//   NAME.lock  held open without sharing while the editor lives and deleted
//              by the system when it is closed, also when the process is
//              killed: a copy whose lock nobody holds is one whose editor ended.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "RecoveryStore.h"

class RecoveryFolder : public RecoveryStore {
public:
  // Tolp\Recovery in the LOCALAPPDATA folder, else in the user's known local
  // application data folder; empty when neither is known.
  static std::wstring userFolder();

  explicit RecoveryFolder(std::wstring folder);
  ~RecoveryFolder() override;
  RecoveryFolder(const RecoveryFolder&) = delete;
  RecoveryFolder& operator=(const RecoveryFolder&) = delete;

  bool write(const SceneSnapshot& scene, const std::string& originalPath) override;
  void remove() override;
  std::optional<RecoveredCopy> takeOrphan() override;
  void discard(const std::string& id) override;

private:
  std::wstring pathOf(const std::wstring& name, const wchar_t* extension) const;
  // Opens the lock of the copy NAME without sharing, deleted when closed;
  // null when another process holds it.
  HANDLE holdLock(const std::wstring& name) const;
  void removeFiles(const std::wstring& name) const;

  std::wstring folder_;
  std::wstring name_;
  HANDLE lock_ = nullptr;  // this editor's, from its first copy on
  // The copies of ended editors that this one took, by name, with their locks.
  std::map<std::wstring, HANDLE> taken_;
};
