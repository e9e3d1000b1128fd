/*
 * Moves whole files between disk and memory in binary mode, so bytes pass unchanged; both readers
 * share one template and differ in the container it fills.
 */
#include "WholeFiles.h"

#include <fstream>
#include <iterator>

namespace {

template <typename Container>
Container readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Container(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<uint8_t> readBytes(const std::filesystem::path& file) {
  return readWhole<std::vector<uint8_t>>(file);
}

std::string readText(const std::filesystem::path& file) {
  return readWhole<std::string>(file);
}

void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  // The temporary stream closes when this statement ends, so the file can be read on return.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
