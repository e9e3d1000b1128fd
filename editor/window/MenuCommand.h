// A menu item that runs a command, for the editor's menus.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "Menus.h"

inline TMenuItem* addCommand(TMenuItem* menu, const std::string& caption, std::vector<TShortCut> keys,
                             std::function<void()> command) {
  TMenuItem* item = menu->Add(caption, std::move(keys));
  item->OnClick = [command = std::move(command)](TObject*) { command(); };
  return item;
}
