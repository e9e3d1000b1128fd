#include "RecoveryFolder.h"

// clang-format off
#include <windows.h>  // before the headers that build on it
#include <knownfolders.h>
#include <shlobj.h>
// clang-format on

#include <utility>
#include <vector>

#include "SysUtils.h"
#include "TolpFileIO.h"
#include "TolpSceneCodec.h"

namespace {

const wchar_t kSceneExtension[] = L".tolp";
const wchar_t kPathExtension[] = L".path";
const wchar_t kLockExtension[] = L".lock";
constexpr size_t kMaxPathFileBytes = 65536;

std::wstring localAppData() {
  const DWORD size = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
  if (size > 1) {
    std::wstring folder(size, L'\0');
    folder.resize(GetEnvironmentVariableW(L"LOCALAPPDATA", folder.data(), size));
    if (!folder.empty()) return folder;
  }
  PWSTR known = nullptr;
  std::wstring folder;
  if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known) == S_OK) folder = known;
  CoTaskMemFree(known);
  return folder;
}

bool writeWhole(const std::wstring& path, const uint8_t* data, size_t size) {
  return replaceFileBytes(WideToUtf8(path).c_str(), data, size);
}

bool endsWith(const std::wstring& text, const std::wstring& end) {
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::wstring RecoveryFolder::userFolder() {
  const std::wstring local = localAppData();
  return local.empty() ? local : local + L"\\Tolp\\Recovery";
}

RecoveryFolder::RecoveryFolder(std::wstring folder) : folder_(std::move(folder)) {
  // Unique among the editors living at once, and not the name of one that ran
  // before with the same process id.
  name_ = std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64());
}

RecoveryFolder::~RecoveryFolder() {
  // Copies still here belong to no living editor now: offered at the next start.
  for (const auto& [name, lock] : taken_) CloseHandle(lock);
  if (lock_ != nullptr) CloseHandle(lock_);
}

std::wstring RecoveryFolder::pathOf(const std::wstring& name, const wchar_t* extension) const {
  return folder_ + L"\\" + name + extension;
}

HANDLE RecoveryFolder::holdLock(const std::wstring& name) const {
  HANDLE lock = CreateFileW(pathOf(name, kLockExtension).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  return lock == INVALID_HANDLE_VALUE ? nullptr : lock;
}

bool RecoveryFolder::write(const SceneSnapshot& scene, const std::string& originalPath) {
  if (folder_.empty()) return false;
  if (lock_ == nullptr) {
    // The folder and any above it that are missing: in a new profile even
    // the local application data folder may not be there yet.
    SHCreateDirectoryExW(nullptr, folder_.c_str(), nullptr);
    // Without its lock held, another editor would take the copy for one left behind.
    lock_ = holdLock(name_);
    if (lock_ == nullptr) return false;
  }
  // The name first: a scene found without it is restored as Untitled.
  return writeWhole(pathOf(name_, kPathExtension), reinterpret_cast<const uint8_t*>(originalPath.data()),
                    originalPath.size()) &&
         writeWhole(pathOf(name_, kSceneExtension), scene.data(), scene.size());
}

void RecoveryFolder::removeFiles(const std::wstring& name) const {
  DeleteFileW(pathOf(name, kSceneExtension).c_str());
  DeleteFileW(pathOf(name, kPathExtension).c_str());
}

void RecoveryFolder::remove() {
  removeFiles(name_);
}

std::optional<RecoveredCopy> RecoveryFolder::takeOrphan() {
  if (folder_.empty()) return std::nullopt;
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder_ + L"\\*" + kSceneExtension).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return std::nullopt;
  do {
    const std::wstring file = found.cFileName;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && endsWith(file, kSceneExtension))
      names.push_back(file.substr(0, file.size() - wcslen(kSceneExtension)));
  } while (FindNextFileW(search, &found));
  FindClose(search);

  for (const std::wstring& name : names) {
    if (name == name_ || taken_.count(name) != 0) continue;
    HANDLE lock = holdLock(name);
    if (lock == nullptr) continue;  // its editor lives, or another one has just taken it
    taken_[name] = lock;
    RecoveredCopy copy{WideToUtf8(name), {}, {}};
    std::vector<uint8_t> path;
    if (!readFileBytes(WideToUtf8(pathOf(name, kSceneExtension)).c_str(), tolpscene::kMaxUsefulFileSize,
                       copy.scene) ||
        copy.scene.empty()) {
      discard(copy.id);
      continue;
    }
    if (readFileBytes(WideToUtf8(pathOf(name, kPathExtension)).c_str(), kMaxPathFileBytes, path))
      copy.originalPath.assign(path.begin(), path.end());
    return copy;
  }
  return std::nullopt;
}

void RecoveryFolder::discard(const std::string& id) {
  const std::wstring name = Utf8ToWide(id);
  removeFiles(name);
  const auto taken = taken_.find(name);
  if (taken == taken_.end()) return;
  CloseHandle(taken->second);  // which deletes the lock
  taken_.erase(taken);
}
