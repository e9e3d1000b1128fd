#include "ToolFiles.h"

#include <cstdio>
#include <filesystem>

#include "TolpFileIO.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

bool isStandardStream(const std::string& path) {
  return path == "-";
}

// Scene and picture bytes pass through unchanged, also on Windows.
void useBinaryMode(std::FILE* stream) {
#ifdef _WIN32
  _setmode(_fileno(stream), _O_BINARY);
#else
  (void)stream;
#endif
}

bool readStandardInput(size_t limit, std::vector<uint8_t>& bytes) {
  useBinaryMode(stdin);
  constexpr size_t kChunk = 1 << 16;
  while (bytes.size() < limit) {
    const size_t wanted = limit - bytes.size() < kChunk ? limit - bytes.size() : kChunk;
    const size_t old = bytes.size();
    bytes.resize(old + wanted);
    const size_t got = std::fread(bytes.data() + old, 1, wanted, stdin);
    bytes.resize(old + got);
    if (got < wanted) return std::ferror(stdin) == 0;
  }
  return true;
}

bool writeStandardOutput(const std::vector<uint8_t>& bytes) {
  useBinaryMode(stdout);
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

}  // namespace

std::string inputName(const std::string& path) {
  return isStandardStream(path) ? "standard input" : path;
}

std::string outputName(const std::string& path) {
  return isStandardStream(path) ? "standard output" : path;
}

std::vector<uint8_t> readInput(const std::string& path, size_t limit) {
  std::vector<uint8_t> bytes;
  if (isStandardStream(path)) {
    if (!readStandardInput(limit, bytes)) throw ToolError(inputName(path) + ": cannot read");
  } else if (!readFileBytes(path.c_str(), limit, bytes)) {
    // Only regular files are read (a FIFO could keep us waiting for ever).
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(std::filesystem::u8path(path), error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
      throw ToolError(path + ": not a regular file");
    throw ToolError(path + ": cannot open file");
  }
  return bytes;
}

void requireWritableOutput(const std::string& path) {
  if (isStandardStream(path)) return;
  switch (checkReplaceable(path.c_str())) {
    case ReplaceCheck::Possible: return;
    case ReplaceCheck::NotReplaceable:
      throw ToolError(path + ": cannot write file: a folder, a device, a pipe or a read-only file is there");
    case ReplaceCheck::FolderRefuses:
      throw ToolError(path + ": cannot write file: its folder is missing or takes no new file");
  }
}

void writeOutput(const std::string& path, const std::vector<uint8_t>& bytes) {
  const bool written = isStandardStream(path) ? writeStandardOutput(bytes)
                                              : replaceFileBytes(path.c_str(), bytes.data(), bytes.size());
  if (!written) throw ToolError(outputName(path) + ": cannot write file");
}
