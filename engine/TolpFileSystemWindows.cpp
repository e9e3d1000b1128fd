// File-system calls on Windows, through the wide (UTF-16) functions.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include "TolpFileSystem.h"
#include "TolpWideText.h"

namespace tolpfs {

namespace {

// The name of the file an open handle reaches, links followed.
bool finalName(HANDLE handle, std::string& name) {
  const DWORD length = GetFinalPathNameByHandleW(handle, nullptr, 0, FILE_NAME_NORMALIZED);
  if (length == 0) return false;
  std::wstring wide(length, L'\0');
  const DWORD written = GetFinalPathNameByHandleW(handle, &wide[0], length, FILE_NAME_NORMALIZED);
  if (written == 0 || written >= length) return false;
  wide.resize(written);
  name = utf8FromWide(wide.c_str());
  return !name.empty();
}

// The attributes a replaced file passes on to the new one.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

}  // namespace

bool inspectTarget(const char* path, Target& target) {
  const std::wstring wide = widePath(path);
  // Opening without asking for access looks at whatever is there, links
  // followed, a folder included, and locks nothing.
  const HANDLE handle = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    target = {path, false, 0};
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  bool replaceable =
      GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information) &&
      (information.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
  target = {path, true, information.dwFileAttributes & kKeptAttributes};
  const DWORD ownAttributes = GetFileAttributesW(wide.c_str());
  if (replaceable && ownAttributes != INVALID_FILE_ATTRIBUTES &&
      (ownAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    replaceable = finalName(handle, target.path);
  CloseHandle(handle);
  return replaceable;
}

Created createExclusive(const std::string& path, const Target& like, NewFile& file) {
  const DWORD attributes = like.keep != 0 ? like.keep : FILE_ATTRIBUTE_NORMAL;
  const HANDLE handle =
      CreateFileW(widePath(path.c_str()).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? Created::NameTaken : Created::Failed;
  }
  file.handle = reinterpret_cast<intptr_t>(handle);
  return Created::Made;
}

bool writeAll(NewFile& file, const uint8_t* data, size_t size) {
  const HANDLE handle = reinterpret_cast<HANDLE>(file.handle);
  while (size > 0) {
    const DWORD chunk = size < (DWORD{1} << 30) ? static_cast<DWORD>(size) : (DWORD{1} << 30);
    DWORD written = 0;
    if (!WriteFile(handle, data, chunk, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

bool syncAndClose(NewFile& file) {
  const HANDLE handle = reinterpret_cast<HANDLE>(file.handle);
  file.handle = -1;
  const bool flushed = FlushFileBuffers(handle) != 0;
  return CloseHandle(handle) != 0 && flushed;
}

// Replaces an existing target in one step; a plain rename refuses to. While
// someone else has the target open (a reader, another save renaming over it
// at the same moment) the system refuses for a while: try again for up to a
// second before giving up.
bool moveOver(const std::string& from, const std::string& to) {
  const std::wstring wideFrom = widePath(from.c_str()), wideTo = widePath(to.c_str());
  constexpr int kAttempts = 100;
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    const DWORD error = GetLastError();
    if (attempt == kAttempts || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION))
      return false;
    Sleep(10);
  }
}

void removeFile(const std::string& path) {
  DeleteFileW(widePath(path.c_str()).c_str());
}

// Only a file on a disk is read: a pipe, the console or a port may keep a
// read waiting for ever.
std::FILE* openForReading(const char* path) {
  const HANDLE handle = CreateFileW(widePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    return nullptr;
  }
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(descriptor, "rb");
  if (file == nullptr) _close(descriptor);
  return file;
}

// A link (a reparse point) is passed over, so is a folder: DeleteFileW
// would remove the link itself, never what it names, but neither is ours.
void removeOldFiles(const std::string& folder, bool (*ours)(const std::string& name), int64_t ageSeconds) {
  const std::wstring prefix = widePath(folder.c_str());
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW((prefix + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME nowTime{};
  GetSystemTimeAsFileTime(&nowTime);
  const auto ticks = [](const FILETIME& t) {
    return static_cast<int64_t>((uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime);
  };
  constexpr int64_t kTicksPerSecond = 10000000;  // FILETIME counts 100 ns
  do {
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) continue;
    if (!ours(utf8FromWide(found.cFileName))) continue;
    if ((ticks(nowTime) - ticks(found.ftLastWriteTime)) / kTicksPerSecond > ageSeconds)
      DeleteFileW((prefix + found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

std::string folderPrefix(const std::string& path) {
  const size_t separator = path.find_last_of("/\\:");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace tolpfs
