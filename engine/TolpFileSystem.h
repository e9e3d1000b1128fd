// The few file-system calls that differ between Windows and POSIX systems,
// behind one interface for TolpFileIO.cpp. File names are UTF-8.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace tolpfs {

// What a save needs to know about its target before it writes anything.
struct Target {
  std::string path;  // the file to replace: the given name with links followed
  bool exists = false;
  uint32_t keep = 0;  // what the new file keeps of the old one (mode bits, attributes)
};

// Follows symbolic links from path to the file a save would replace. False,
// with nothing changed, when that file exists and may not be replaced: it is
// not a regular file (a folder, a device, a pipe) or it is read-only.
bool inspectTarget(const char* path, Target& target);

enum class Created { Made, NameTaken, Failed };

// An open file made by createExclusive, written and then closed once.
struct NewFile {
  intptr_t handle = -1;
};

// Creates path as a new empty file for writing, with what `like` says to
// keep; never opens an existing file and never follows a link at that name.
Created createExclusive(const std::string& path, const Target& like, NewFile& file);
// Writes all the bytes; false on any failure.
bool writeAll(NewFile& file, const uint8_t* data, size_t size);
// Forces the contents to the disk, then closes the file (also on failure).
bool syncAndClose(NewFile& file);
// Renames from over to in one step, replacing what is there.
bool moveOver(const std::string& from, const std::string& to);
void removeFile(const std::string& path);

// Opens a regular file (on Windows, a file on a disk) for reading bytes;
// null for anything else, without waiting for a pipe or a device.
std::FILE* openForReading(const char* path);

// Removes the regular files in folder (a prefix as folderPrefix gives it, ""
// for the current one) whose names `ours` accepts and that were last written
// more than ageSeconds ago. Links, folders and everything else stay, and so
// does a file that cannot be removed.
void removeOldFiles(const std::string& folder, bool (*ours)(const std::string& name), int64_t ageSeconds);

// The folder part of path up to its last separator, or "" for a bare name.
std::string folderPrefix(const std::string& path);

}  // namespace tolpfs
