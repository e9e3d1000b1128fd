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

// The temporaries' names: the prefix, kNameDigits hexadecimal digits, the suffix.
constexpr char kTemporaryPrefix[] = ".tolp-";
constexpr char kTemporarySuffix[] = ".tmp";
constexpr size_t kNameDigits = 13;
constexpr char kDigits[] = "0123456789abcdef";

// A save killed between making its temporary and renaming it leaves the
// temporary behind; a save into the same folder removes those an hour old.
// No save of ours takes that long, and every write makes the file younger.
constexpr int64_t kStaleSeconds = 60 * 60;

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
  std::string name = folder + kTemporaryPrefix;
  for (size_t digit = 0; digit < kNameDigits; ++digit) name += kDigits[(value >> (60 - 4 * digit)) & 15];
  return name + kTemporarySuffix;
}

bool isTemporaryName(const std::string& name) {
  const size_t prefix = sizeof kTemporaryPrefix - 1, suffix = sizeof kTemporarySuffix - 1;
  return name.size() == prefix + kNameDigits + suffix && name.compare(0, prefix, kTemporaryPrefix) == 0 &&
         name.compare(prefix + kNameDigits, suffix, kTemporarySuffix) == 0 &&
         name.find_first_not_of(kDigits, prefix) == prefix + kNameDigits;
}

// Makes a new temporary of a fresh name in folder, keeping what target says.
bool createTemporary(const std::string& folder, const tolpfs::Target& target, std::string& temporary,
                     tolpfs::NewFile& file) {
  tolpfs::Created created = tolpfs::Created::NameTaken;
  for (int attempt = 0; attempt < kNameAttempts && created == tolpfs::Created::NameTaken; ++attempt) {
    temporary = temporaryName(folder);
    created = tolpfs::createExclusive(temporary, target, file);
  }
  return created == tolpfs::Created::Made;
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
  // First, so that what they held is free again for this save.
  tolpfs::removeOldFiles(folder, isTemporaryName, kStaleSeconds);
  std::string temporary;
  tolpfs::NewFile file;
  if (!createTemporary(folder, target, temporary, file)) return false;

  bool saved = tolpfs::writeAll(file, data, size);
  saved = tolpfs::syncAndClose(file) && saved;
  if (saved && tolpfs::moveOver(temporary, target.path)) return true;
  tolpfs::removeFile(temporary);
  return false;
}

ReplaceCheck checkReplaceable(const char* path) {
  tolpfs::Target target;
  if (!tolpfs::inspectTarget(path, target)) return ReplaceCheck::NotReplaceable;
  std::string temporary;
  tolpfs::NewFile file;
  if (!createTemporary(tolpfs::folderPrefix(target.path), target, temporary, file))
    return ReplaceCheck::FolderRefuses;
  tolpfs::syncAndClose(file);
  tolpfs::removeFile(temporary);
  return ReplaceCheck::Possible;
}
