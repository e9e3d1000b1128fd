// Whole-file reading and crash-safe replacement of a file. File names are
// UTF-8, as everywhere in the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Reads the file's first `limit` bytes (all of it when shorter) into bytes.
// False when it cannot be opened or a read fails.
bool readFileBytes(const char* path, size_t limit, std::vector<uint8_t>& bytes);

// Writes the bytes to a temporary file beside path, forces them to the disk
// and renames the temporary over path. On failure the file at path is left
// as it was, the temporary is removed, and the result is false.
bool replaceFileBytes(const char* path, const uint8_t* data, size_t size);
