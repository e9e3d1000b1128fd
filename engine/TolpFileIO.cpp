// Reading whole files and replacing them safely.
#include "TolpFileIO.h"

#include <atomic>
#include <chrono>
#include <random>
#include <string>

#include "TolpFileSystem.h"

namespace {

// Tries before a save gives up on finding a free temporary name.
constexpr int kNameAttempts = 100;

uint64_t mixBits(uint64_t value) {
  value += 0x9E3779B97F4A7C15ull;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
  return value ^ (value >> 31);
}

uint64_t processSeed() {
  uint64_t seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed ^= (uint64_t{device()} << 32) ^ device();
  } catch (...) {
    // The clock alone will do: a taken name only costs another try.
  }
  return seed;
}

// A fresh name in the target's folder, of a fixed short length, so that it
// fits wherever the target's own name fits.
std::string temporaryName(const std::string& folder) {
  static const uint64_t seed = processSeed();
  static std::atomic<uint64_t> counter{0};
  const uint64_t ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  const uint64_t value = mixBits(seed ^ mixBits(counter.fetch_add(1) ^ (ticks << 20)));
  static const char kDigits[] = "0123456789abcdef";
  std::string name = folder + ".tolp-";
  for (int shift = 60; shift >= 12; shift -= 4) name += kDigits[(value >> shift) & 15];
  return name + ".tmp";
}

}  // namespace

bool readFileBytes(const char* path, size_t limit, std::vector<uint8_t>& bytes) {
  std::FILE* file = tolpfs::openForReading(path);
  if (file == nullptr) return false;
  const bool read = readStreamBytes(file, limit, bytes);
  std::fclose(file);
  return read;
}

bool readStreamBytes(std::FILE* stream, size_t limit, std::vector<uint8_t>& bytes) {
  // In chunks, so that a short stream costs no more memory than it holds.
  constexpr size_t kChunk = 1 << 16;
  bytes.clear();
  while (bytes.size() < limit) {
    const size_t wanted = limit - bytes.size() < kChunk ? limit - bytes.size() : kChunk;
    const size_t old = bytes.size();
    bytes.resize(old + wanted);
    const size_t got = std::fread(bytes.data() + old, 1, wanted, stream);
    bytes.resize(old + got);
    if (got < wanted) return std::ferror(stream) == 0;
  }
  return true;
}

bool replaceFileBytes(const char* path, const uint8_t* data, size_t size) {
  tolpfs::Target target;
  if (!tolpfs::inspectTarget(path, target)) return false;

  const std::string folder = tolpfs::folderPrefix(target.path);
  std::string temporary;
  tolpfs::NewFile file;
  tolpfs::Created created = tolpfs::Created::NameTaken;
  for (int attempt = 0; attempt < kNameAttempts && created == tolpfs::Created::NameTaken; ++attempt) {
    temporary = temporaryName(folder);
    created = tolpfs::createExclusive(temporary, target, file);
  }
  if (created != tolpfs::Created::Made) return false;

  bool saved = tolpfs::writeAll(file, data, size);
  saved = tolpfs::syncAndClose(file) && saved;
  if (saved && tolpfs::moveOver(temporary, target.path)) return true;
  tolpfs::removeFile(temporary);
  return false;
}
