// Whole-file reading and crash-safe replacement of a file. File names are
// UTF-8, as everywhere in the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// Reads the file's first `limit` bytes (all of it when shorter) into bytes.
// False when it cannot be opened or a read fails, and at once for what is no
// regular file (a folder, a FIFO, a device): nothing waits for a writer.
bool readFileBytes(const char* path, size_t limit, std::vector<uint8_t>& bytes);
// The same from an open stream, up to its end or `limit` bytes; the stream
// stays open. False when a read fails.
bool readStreamBytes(std::FILE* stream, size_t limit, std::vector<uint8_t>& bytes);

// Replaces the contents of the file at path with the bytes, or makes it.
//
// The bytes go to a new temporary file of a fresh name in the target's
// folder, created exclusively (never through a link planted at that name),
// forced to the disk and renamed over the target in one step: two saves at
// once each leave a whole file and the later rename wins. The new file keeps
// the old one's permissions; a symbolic link as target is followed, so the
// link stays and the file it names is replaced.
//
// A save killed half-way leaves its temporary (".tolp-" and 13 hexadecimal
// digits, ".tmp"); each save removes the regular files of that pattern in
// its folder that are over an hour old, never through a link.
//
// False, with the target as it was and no temporary left behind, when the
// save fails or is refused: a target that is not a regular file (a folder, a
// device, a pipe) or is read-only is not replaced.
bool replaceFileBytes(const char* path, const uint8_t* data, size_t size);

enum class ReplaceCheck {
  Possible,
  NotReplaceable,  // what replaceFileBytes refuses: a folder, a device, a pipe, a read-only file
  FolderRefuses,   // the folder is missing or takes no new file
};

// Whether replaceFileBytes could save to path now, for a caller that would
// rather know before it does its work. The target is left as it is; a
// temporary is made beside it and removed again to find out.
ReplaceCheck checkReplaceable(const char* path);
