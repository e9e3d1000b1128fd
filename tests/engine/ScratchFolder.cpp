/*
 * Fills in a unique name under the system's temporary directory and makes that folder, or throws;
 * the destructor passes an error code to each call so that a failed cleanup does not throw.
 */
#include "ScratchFolder.h"

#include <stdlib.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <algorithm>
#include <stdexcept>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "tolp-scratch-XXXXXX").string();
#ifdef _WIN32
  if (_mktemp_s(pattern.data(), pattern.size() + 1) != 0 || !fs::create_directory(pattern))
    throw std::runtime_error("cannot make a scratch folder");
#else
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
#endif
  dir_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // A test may have taken away write permission, which on POSIX would keep the folder's entries
  // from being removed.
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(dir_, ignored);
}

std::vector<std::string> ScratchFolder::listing() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
