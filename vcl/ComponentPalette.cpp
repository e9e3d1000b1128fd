/*
 * Holds one program-wide list of pages, each with its component classes, which registration fills
 * and the queries copy out. Pages and classes are found by a linear search on their exact names.
 * Both keep the order in which they were first registered.
 */
#include "ComponentPalette.h"

#include <algorithm>
#include <utility>

namespace {

using Page = std::pair<std::string, std::vector<TComponentClass>>;

// Made on the first call, so a registration run from another file's static initialiser still finds
// the list constructed.
std::vector<Page>& palette() {
  static std::vector<Page> pages;
  return pages;
}

// The pointer leads into the vector and holds only until a page is added, as that may move the
// pages.
Page* findPage(const std::string& name) {
  auto& pages = palette();
  auto found = std::find_if(pages.begin(), pages.end(), [&](const Page& page) { return page.first == name; });
  return found == pages.end() ? nullptr : &*found;
}

}  // namespace

void RegisterComponents(const std::string& PageName, std::initializer_list<TComponentClass> Classes) {
  Page* page = findPage(PageName);
  if (page == nullptr) {
    palette().emplace_back(PageName, std::vector<TComponentClass>());
    page = &palette().back();
  }
  for (const TComponentClass& added : Classes) {
    auto& classes = page->second;
    // A known name is replaced where it stands: registering A, B and then A again leaves A, B,
    // with A's newer Create.
    auto same = [&](const TComponentClass& known) { return known.ClassName == added.ClassName; };
    auto found = std::find_if(classes.begin(), classes.end(), same);
    if (found == classes.end())
      classes.push_back(added);
    else
      *found = added;
  }
}

std::vector<std::string> ComponentPages() {
  std::vector<std::string> names;
  for (const Page& page : palette()) names.push_back(page.first);
  return names;
}

std::vector<TComponentClass> PageComponents(const std::string& PageName) {
  const Page* page = findPage(PageName);
  return page == nullptr ? std::vector<TComponentClass>() : page->second;
}
