/*
 * Splits a list of names joined by ";" and puts a further name at its end. Splitting for the saver
 * stops at MaxSceneFiles; adding also walks the whole list, because it rewrites the list and has
 * to count the names past that limit.
 */
#include "SceneFileList.h"

#include <cstdint>

namespace {

constexpr char Separator = ';';

// The names of the list, at most Limit of them.
std::vector<std::string> AllNames(const std::string& List, size_t Limit) {
  std::vector<std::string> names;
  size_t start = 0;
  while (names.size() < Limit) {
    const size_t separator = List.find(Separator, start);
    if (separator == std::string::npos) {
      names.push_back(List.substr(start));
      break;
    }
    names.push_back(List.substr(start, separator - start));
    start = separator + 1;
  }
  return names;
}

}  // namespace

std::vector<std::string> SplitFileList(const std::string& List) {
  return AllNames(List, MaxSceneFiles);
}

bool FitsFileList(const std::string& Path) {
  return !Path.empty() && Path.find(Separator) == std::string::npos;
}

TFileListAddition AddToFileList(std::string& List, const std::string& Path, const TSamePath& SamePath) {
  if (!FitsFileList(Path)) return TFileListAddition::DoesNotFit;
  const std::vector<std::string> picked = SplitFileList(List);
  for (const std::string& name : picked)
    if (!name.empty() && SamePath(name, Path)) return TFileListAddition::AlreadyListed;

  std::string joined;
  size_t count = 0;
  // Names past the limit are counted but were not compared with Path: with 70 names and Path as
  // the 70th, the answer is Full, not AlreadyListed.
  for (const std::string& name : AllNames(List, SIZE_MAX)) {
    if (name.empty()) continue;
    joined += name + Separator;
    ++count;
  }
  if (count >= MaxSceneFiles) return TFileListAddition::Full;
  List = joined + Path;
  return TFileListAddition::Added;
}
