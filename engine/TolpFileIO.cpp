// Reading and replacing whole files. The few calls that differ between
// Windows and POSIX systems are gathered in the first block.
#include "TolpFileIO.h"

#include <cstdio>
#include <string>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

// UTF-8 names go to the wide file functions; a name that is not valid UTF-8
// is taken in the ANSI code page instead.
std::wstring widePath(const char* path) {
  for (UINT codePage : {UINT{CP_UTF8}, UINT{CP_ACP}}) {
    const DWORD flags = codePage == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    const int length = MultiByteToWideChar(codePage, flags, path, -1, nullptr, 0);
    if (length <= 0) continue;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, path, -1, &wide[0], length);
    wide.resize(static_cast<size_t>(length) - 1);
    return wide;
  }
  return std::wstring();
}

std::FILE* openFile(const char* path, bool forWriting) {
  return _wfopen(widePath(path).c_str(), forWriting ? L"wb" : L"rb");
}

bool flushToDisk(std::FILE* file) {
  return _commit(_fileno(file)) == 0;
}

// Replaces an existing target in one step; a plain rename refuses to.
bool moveOver(const char* from, const char* to) {
  return MoveFileExW(widePath(from).c_str(), widePath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void removeFile(const char* path) {
  _wremove(widePath(path).c_str());
}

#else

std::FILE* openFile(const char* path, bool forWriting) {
  return std::fopen(path, forWriting ? "wb" : "rb");
}

bool flushToDisk(std::FILE* file) {
  return fsync(fileno(file)) == 0;
}

// rename() replaces the target atomically; syncing the folder afterwards makes
// the new name itself survive a power cut (best effort: not every file system
// lets a folder be synced).
bool moveOver(const char* from, const char* to) {
  if (std::rename(from, to) != 0) return false;
  const std::string name(to);
  const size_t slash = name.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  const int descriptor = open(folder.c_str(), O_RDONLY);
  if (descriptor >= 0) {
    fsync(descriptor);
    close(descriptor);
  }
  return true;
}

void removeFile(const char* path) {
  std::remove(path);
}

#endif

}  // namespace

bool readFileBytes(const char* path, size_t limit, std::vector<uint8_t>& bytes) {
  std::FILE* file = openFile(path, false);
  if (file == nullptr) return false;
  bytes.clear();
  constexpr size_t kChunk = 1 << 16;
  bool failed = false;
  while (bytes.size() < limit) {
    const size_t wanted = limit - bytes.size() < kChunk ? limit - bytes.size() : kChunk;
    const size_t old = bytes.size();
    bytes.resize(old + wanted);
    const size_t got = std::fread(bytes.data() + old, 1, wanted, file);
    bytes.resize(old + got);
    if (got < wanted) {
      failed = std::ferror(file) != 0;
      break;
    }
  }
  std::fclose(file);
  return !failed;
}

bool replaceFileBytes(const char* path, const uint8_t* data, size_t size) {
  // A fixed name beside the target: a temporary left by a crash is simply
  // overwritten by the next save.
  const std::string temporary = std::string(path) + ".saving";
  std::FILE* file = openFile(temporary.c_str(), true);
  if (file == nullptr) return false;
  bool written = std::fwrite(data, 1, size, file) == size && std::fflush(file) == 0 && flushToDisk(file);
  written = std::fclose(file) == 0 && written;
  if (written && moveOver(temporary.c_str(), path)) return true;
  removeFile(temporary.c_str());
  return false;
}
