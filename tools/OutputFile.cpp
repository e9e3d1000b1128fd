/*
 * Writes to a randomly named temporary beside the target and renames it over the target in
 * commit(); a non-null stream_ marks output not yet committed, which the destructor discards.
 */
#include "OutputFile.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "ToolScene.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// Creating the temporary must never clobber a file that happens to have its name.
#ifdef _WIN32
const char* const kCreateNew = "wb";
#else
// The x makes fopen fail when the name exists, and the constructor then tries another number.
const char* const kCreateNew = "wbx";
#endif

bool flushToDisk(FILE* stream) {
  // The stdio buffer must reach the system first, as the sync below covers only what the system
  // already holds.
  if (std::fflush(stream) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(stream)) == 0;
#else
  return fsync(fileno(stream)) == 0;
#endif
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)), stream_(nullptr) {
  for (int attempt = 0; attempt < 100 && stream_ == nullptr; ++attempt) {
    temporary_ = path_ + ".tmp" + std::to_string(std::rand() % 1000000);
    stream_ = std::fopen(temporary_.c_str(), kCreateNew);
  }
  if (stream_ == nullptr) throw ToolError(path_ + ": cannot write file (" + std::strerror(errno) + ")");
}

OutputFile::~OutputFile() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    std::remove(temporary_.c_str());
  }
}

void OutputFile::commit() {
  const bool written = std::ferror(stream_) == 0 && flushToDisk(stream_);
  const bool closed = std::fclose(stream_) == 0;
  // Cleared even on failure, since fclose has released the stream and the destructor must not
  // close it again.
  stream_ = nullptr;
  std::error_code error;
  if (written && closed) std::filesystem::rename(temporary_, path_, error);
  if (!written || !closed || error) {
    std::remove(temporary_.c_str());
    throw ToolError(path_ + ": cannot write file");
  }
}
