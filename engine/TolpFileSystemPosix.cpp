// File-system calls on POSIX systems.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "TolpFileSystem.h"

namespace tolpfs {

namespace {

// The link depth at which the system itself gives up (ELOOP).
constexpr int kMaxLinkHops = 40;

bool readLink(const std::string& path, std::string& text) {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t length = readlink(path.c_str(), &buffer[0], buffer.size());
    if (length < 0) return false;
    if (static_cast<size_t>(length) < buffer.size()) {
      text.assign(buffer, 0, static_cast<size_t>(length));
      return true;
    }
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

bool inspectTarget(const char* path, Target& target) {
  std::string current = path;
  for (int hops = 0;; ++hops) {
    struct stat status {};
    if (lstat(current.c_str(), &status) != 0) {
      // A name that does not exist yet (also the end of a dangling link, or
      // one whose folder is a file) is a new file; any other failure shows up
      // again when the save goes on.
      target = {current, false, 0};
      return errno == ENOENT || errno == ENOTDIR;
    }
    if (S_ISLNK(status.st_mode)) {
      std::string text;
      if (hops == kMaxLinkHops || !readLink(current, text)) return false;
      current = !text.empty() && text[0] == '/' ? text : folderPrefix(current) + text;
      continue;
    }
    if (!S_ISREG(status.st_mode)) return false;
    // No write bit at all marks a file its owner protected, also against the
    // superuser, whom access() always lets write.
    if ((status.st_mode & 0222) == 0 || access(current.c_str(), W_OK) != 0) return false;
    // The permission bits only: a new owner must not get set-id bits.
    target = {current, true, static_cast<uint32_t>(status.st_mode & 0777)};
    return true;
  }
}

Created createExclusive(const std::string& path, const Target& like, NewFile& file) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) return errno == EEXIST ? Created::NameTaken : Created::Failed;
  file.handle = descriptor;
  if (like.exists && fchmod(descriptor, static_cast<mode_t>(like.keep)) != 0) {
    close(descriptor);
    file.handle = -1;
    unlink(path.c_str());
    return Created::Failed;
  }
  return Created::Made;
}

bool writeAll(NewFile& file, const uint8_t* data, size_t size) {
  const int descriptor = static_cast<int>(file.handle);
  while (size > 0) {
    const ssize_t written = write(descriptor, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool syncAndClose(NewFile& file) {
  const int descriptor = static_cast<int>(file.handle);
  file.handle = -1;
  const bool synced = fsync(descriptor) == 0;
  return close(descriptor) == 0 && synced;
}

// rename() replaces the target atomically; syncing the folder afterwards makes
// the new name itself survive a power cut (best effort: not every file system
// lets a folder be synced).
bool moveOver(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  const std::string prefix = folderPrefix(to);
  const int descriptor = open(prefix.empty() ? "." : prefix.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor >= 0) {
    fsync(descriptor);
    close(descriptor);
  }
  return true;
}

void removeFile(const std::string& path) {
  unlink(path.c_str());
}

// Only a regular file is read. Opening a FIFO would wait for a writer, for
// ever if none comes, and a device may never end; so the name is looked at
// first and the open does not wait (O_NONBLOCK), and what was opened is
// looked at again, in case the name was swapped in between.
std::FILE* openForReading(const char* path) {
  struct stat status {};
  if (stat(path, &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
  const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  const int flags = fcntl(descriptor, F_GETFL);
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
      fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(descriptor);
    return nullptr;
  }
  std::FILE* file = fdopen(descriptor, "rb");
  if (file == nullptr) close(descriptor);
  return file;
}

// Names are looked at relative to the opened folder, never through a link
// (AT_SYMLINK_NOFOLLOW), and removing a name never touches what a link names.
void removeOldFiles(const std::string& folder, bool (*ours)(const std::string& name), int64_t ageSeconds) {
  DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
  if (listing == nullptr) return;
  const int descriptor = dirfd(listing);
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  while (const dirent* entry = readdir(listing)) {
    if (!ours(entry->d_name)) continue;
    struct stat status {};
    if (fstatat(descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode))
      continue;
    if (now - static_cast<int64_t>(status.st_mtime) > ageSeconds) unlinkat(descriptor, entry->d_name, 0);
  }
  closedir(listing);
}

std::string folderPrefix(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace tolpfs
