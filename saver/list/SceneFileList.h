// The saver's list of scene files, as its FileName setting holds it: the
// names joined by ";", of which the saver picks among the first
// MaxSceneFiles.
//
//   std::vector<std::string> names = SplitFileList("a.tolp;b.tolp");  // {"a.tolp", "b.tolp"}
//   AddToFileList(list, "C:\\scenes\\c.tolp", samePath);               // list gains ";C:\scenes\c.tolp"
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

constexpr size_t MaxSceneFiles = 64;

// The texts between the ";", at most MaxSceneFiles of them (the rest of the
// list is dropped). Empty names count: an empty list, a ";" at either end
// and two in a row each give one.
std::vector<std::string> SplitFileList(const std::string& List);

// Whether the list can hold Path as one name: not empty and without ";".
bool FitsFileList(const std::string& Path);

enum class TFileListAddition { Added, AlreadyListed, Full, DoesNotFit };

// Whether two names lead to the same file.
using TSamePath = std::function<bool(const std::string&, const std::string&)>;

// Puts Path at the end of List unless one of the names the saver picks among
// is the same file already. Empty names name no file and are dropped when the
// list is rewritten. A list of MaxSceneFiles names or more, or a Path the
// list cannot hold, leaves List as it was.
TFileListAddition AddToFileList(std::string& List, const std::string& Path, const TSamePath& SamePath);
