// TMainMenu and TMenuItem on the system's menus.
#include "Menus.h"

#include <algorithm>

#include "SysUtils.h"

namespace {

// The codes of digits and letters equal their ASCII characters, so they convert directly; a key
// outside the cases, including code 0, shows as "?".
std::string keyName(WORD key) {
  switch (key) {
    case VK_SPACE: return "Space";
    case VK_OEM_PLUS:
    case VK_ADD: return "+";
    case VK_OEM_MINUS:
    case VK_SUBTRACT: return "-";
    case VK_OEM_PERIOD:
    case VK_DECIMAL: return ".";
    case VK_OEM_4: return "[";
    case VK_OEM_6: return "]";
    case VK_DELETE: return "Del";
    case VK_BACK: return "Backspace";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_LEFT: return "Left";
    case VK_RIGHT: return "Right";
    case VK_UP: return "Up";
    case VK_DOWN: return "Down";
    default: break;
  }
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, static_cast<char>(key));
  // VK_F5 is four above VK_F1, so 4 + 1 gives "F5".
  if (key >= VK_F1 && key <= VK_F12) return "F" + std::to_string(key - VK_F1 + 1);
  return "?";
}

// The modifiers must match exactly: Ctrl+S is not answered while Shift is held too.
bool sameKey(const TShortCut& s, WORD key, TShiftState shift) {
  return s.Key == key && s.Shift == shift;
}

}  // namespace

std::string ShortCutToText(const TShortCut& ShortCut) {
  std::string text;
  if (ShortCut.Shift.Contains(ssCtrl)) text += "Ctrl+";
  if (ShortCut.Shift.Contains(ssShift)) text += "Shift+";
  if (ShortCut.Shift.Contains(ssAlt)) text += "Alt+";
  return text + keyName(ShortCut.Key);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Unlinks the item from its parent, which Clear depends on: it deletes the last child until the
// list is empty, and a pointer left behind would be deleted twice.
TMenuItem::~TMenuItem() {
  if (FParentItem != nullptr) {
    auto& siblings = FParentItem->FItems;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

// Works only below the root item of a TMainMenu, since FMenu is handed down from parent to child
// and supplies the command number. The system menu is not touched until Build runs.
TMenuItem* TMenuItem::Add(const std::string& Caption, std::vector<TShortCut> ShortCuts) {
  auto* item = new TMenuItem(this);
  item->FMenu = FMenu;
  item->FParentItem = this;
  item->FCaption = Caption;
  item->FShortCuts = std::move(ShortCuts);
  item->FCommand = FMenu->NextCommand();
  FItems.push_back(item);
  return item;
}

void TMenuItem::Clear() {
  while (!FItems.empty()) delete FItems.back();
}

void TMenuItem::SetCaption(const std::string& Value) {
  FCaption = Value;
  Refresh();
}

void TMenuItem::SetChecked(bool Value) {
  FChecked = Value;
  Refresh();
}

void TMenuItem::SetRadioItem(bool Value) {
  FRadioItem = Value;
  Refresh();
}

void TMenuItem::SetEnabled(bool Value) {
  FEnabled = Value;
  Refresh();
}

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

// Brings the item's entry up to date when the menu exists.
void TMenuItem::Refresh() {
  // FParentHandle is null until Build has placed the item, and IsMenu rejects a handle whose menu
  // has since been destroyed.
  if (FParentHandle == nullptr || !IsMenu(FParentHandle)) return;
  std::wstring text = Utf8ToWide(FCaption);
  if (!FShortCuts.empty()) text += L"\t" + Utf8ToWide(ShortCutToText(FShortCuts.front()));
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING | MIIM_STATE | MIIM_FTYPE;
  info.fType = FRadioItem ? MFT_RADIOCHECK : 0;
  info.fState = (FChecked ? MFS_CHECKED : 0) | (FEnabled ? MFS_ENABLED : MFS_DISABLED);
  info.dwTypeData = text.data();
  SetMenuItemInfoW(FParentHandle, FCommand, FALSE, &info);
  if (FMenu->FWindow != nullptr) DrawMenuBar(FMenu->FWindow);
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this)) {
  FItems->FMenu = this;
}

TMainMenu::~TMainMenu() {
  if (FWindow != nullptr && IsWindow(FWindow) && GetMenu(FWindow) == FHandle) SetMenu(FWindow, nullptr);
  if (FHandle != nullptr) DestroyMenu(FHandle);
}

HMENU TMainMenu::Handle() {
  if (FHandle == nullptr) {
    FHandle = CreateMenu();
    if (FHandle == nullptr) RaiseLastOSError();
    Build(FItems, FHandle);
  }
  return FHandle;
}

// Recurses so that a popup is filled before it is appended. FParentHandle must be set before
// Refresh, which supplies the checked and enabled state and, for a plain entry, the text.
void TMainMenu::Build(TMenuItem* Item, HMENU Menu) {
  for (TMenuItem* child : Item->FItems) {
    child->FParentHandle = Menu;
    if (child->FCaption == "-") {
      // The separator gets identifier 0 rather than FCommand, so a later Refresh of this item
      // finds no entry to change.
      AppendMenuW(Menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    if (!child->FItems.empty()) {
      HMENU popup = CreatePopupMenu();
      Build(child, popup);
      AppendMenuW(Menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), Utf8ToWide(child->FCaption).c_str());
      // A popup's entry is found by position; give it the command too, for Refresh.
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_ID;
      info.wID = child->FCommand;
      // The popup was just appended, so it is the last entry: with three entries, position 2.
      SetMenuItemInfoW(Menu, GetMenuItemCount(Menu) - 1, TRUE, &info);
    } else {
      AppendMenuW(Menu, MF_STRING, child->FCommand, L"");
    }
    child->Refresh();
  }
}

// FHandle is cleared so that Handle builds anew. The old menu is destroyed only after the window
// has its replacement, as SetMenu does not destroy the one it replaces.
void TMainMenu::Rebuild() {
  HMENU old = FHandle;
  FHandle = nullptr;
  Handle();
  if (FWindow != nullptr) {
    SetMenu(FWindow, FHandle);
    DrawMenuBar(FWindow);
  }
  if (old != nullptr) DestroyMenu(old);
}

void TMainMenu::AttachTo(HWND Window) {
  if (FWindow != nullptr && IsWindow(FWindow) && GetMenu(FWindow) == FHandle) SetMenu(FWindow, nullptr);
  FWindow = Window;
  if (FWindow != nullptr) SetMenu(FWindow, Handle());
}

TMenuItem* TMainMenu::FindCommand(TMenuItem* Item, UINT Command) {
  for (TMenuItem* child : Item->FItems) {
    if (child->FCommand == Command) return child;
    if (TMenuItem* found = FindCommand(child, Command)) return found;
  }
  return nullptr;
}

bool TMainMenu::DispatchCommand(UINT Command) {
  TMenuItem* item = FindCommand(FItems, Command);
  // An item with children opens a popup and runs nothing. A disabled item counts as handled, so
  // the result is true though OnClick is not run.
  if (item == nullptr || !item->FItems.empty()) return false;
  if (item->FEnabled) item->Click();
  return true;
}

bool TMainMenu::IsShortCut(const MSG& Message) {
  if (Message.message != WM_KEYDOWN && Message.message != WM_SYSKEYDOWN) return false;
  if (FWindow == nullptr || !IsWindowEnabled(FWindow)) return false;
  if (Message.hwnd != FWindow && !IsChild(FWindow, Message.hwnd)) return false;
  TShiftState shift;
  if (GetKeyState(VK_SHIFT) < 0) shift << ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift << ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift << ssAlt;
  const auto key = static_cast<WORD>(Message.wParam);
  // Walks the whole tree with a stack instead of recursion. If two items share a shortcut, the
  // first enabled one met runs.
  std::vector<TMenuItem*> pending{FItems};
  while (!pending.empty()) {
    TMenuItem* item = pending.back();
    pending.pop_back();
    for (TMenuItem* child : item->FItems) {
      pending.push_back(child);
      for (const TShortCut& s : child->FShortCuts)
        if (sameKey(s, key, shift) && child->FEnabled) {
          // Returns straight after the click, as OnClick may change the lists being walked.
          child->Click();
          return true;
        }
    }
  }
  return false;
}
