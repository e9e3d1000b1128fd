/*
 * Sends the tool's bytes to a named file or to a standard stream and turns each failure into a
 * ToolError that names it. A command can call requireWritableOutput early and writeOutput when its
 * result is complete.
 */
#include "ToolFiles.h"

#include <cstdio>

#include "TolpFileIO.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Scene and picture bytes pass through unchanged, also on Windows.
void useBinaryMode(std::FILE* stream) {
#ifdef _WIN32
  // In text mode Windows would turn each byte 10 into two bytes on output, and end input at a byte
  // 26.
  _setmode(_fileno(stream), _O_BINARY);
#else
  (void)stream;
#endif
}

bool writeStandardOutput(const std::vector<uint8_t>& bytes) {
  useBinaryMode(stdout);
  // fwrite may only have filled the buffer, so a full disk can first show in the flush.
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
}

}  // namespace

bool isStandardStream(const std::string& path) {
  return path == "-";
}

std::string inputName(const std::string& path) {
  return isStandardStream(path) ? "standard input" : path;
}

std::string outputName(const std::string& path) {
  return isStandardStream(path) ? "standard output" : path;
}

std::vector<uint8_t> readStandardInput(size_t limit) {
  std::vector<uint8_t> bytes;
  useBinaryMode(stdin);
  if (!readStreamBytes(stdin, limit, bytes)) throw ToolError(inputName("-") + ": cannot read");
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
  // Bytes sent to standard output cannot be taken back; only a named file is replaced as a whole.
  const bool written = isStandardStream(path) ? writeStandardOutput(bytes)
                                              : replaceFileBytes(path.c_str(), bytes.data(), bytes.size());
  if (!written) throw ToolError(outputName(path) + ": cannot write file");
}
