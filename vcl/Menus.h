// The main menu of a form, on the system's menus.
//
//   auto* menu = new TMainMenu(form);
//   TMenuItem* file = menu->Items()->Add("&File");
//   TMenuItem* save = file->Add("&Save", ShortCut('S', {ssCtrl}));
//   save->OnClick = [](TObject*) { ... };
//   form->SetMenu(menu);
//
// An item with a shortcut shows it after its caption and answers it as an
// accelerator while a window of the menu's form has the keyboard (see
// IsShortCut). An item's OnClick runs for the menu command and the shortcut
// alike. A separator is an item with the caption "-". Checked, RadioItem and
// Enabled show at once; after adding or removing items, call Rebuild.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Classes.h"

// A key with Shift, Ctrl and Alt, as the accelerator table holds it.
struct TShortCut {
  WORD Key = 0;  // a virtual-key code; 0: none
  TShiftState Shift;
};

inline TShortCut ShortCut(WORD Key, TShiftState Shift = {}) {
  return {Key, Shift};
}

// "Ctrl+Shift+S", "Ctrl++", "Space", "."
std::string ShortCutToText(const TShortCut& ShortCut);

class TMainMenu;

class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  // A new last child item. Shortcuts: the first is shown, all are answered.
  TMenuItem* Add(const std::string& Caption, std::vector<TShortCut> ShortCuts = {});
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const { return FItems[static_cast<size_t>(Index)]; }

  std::string Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  // A checked radio item shows a dot instead of a tick.
  bool RadioItem() const { return FRadioItem; }
  void SetRadioItem(bool Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  const std::vector<TShortCut>& ShortCuts() const { return FShortCuts; }
  // The command identifier of the item's menu entry.
  UINT Command() const { return FCommand; }

  void Click();
  TNotifyEvent OnClick;

private:
  friend class TMainMenu;
  void Refresh();

  TMainMenu* FMenu = nullptr;
  TMenuItem* FParentItem = nullptr;
  std::vector<TMenuItem*> FItems;
  std::string FCaption;
  std::vector<TShortCut> FShortCuts;
  bool FChecked = false;
  bool FRadioItem = false;
  bool FEnabled = true;
  UINT FCommand = 0;
  HMENU FParentHandle = nullptr;
};

class TMainMenu : public TComponent {
public:
  explicit TMainMenu(TComponent* AOwner);
  ~TMainMenu() override;

  TMenuItem* Items() const { return FItems; }
  // The menu bar, made from the items on first use.
  HMENU Handle();
  // Makes the menu bar again from the items and puts it on the window it is on.
  void Rebuild();

  // Gives the menu bar to Window (0: none).
  void AttachTo(HWND Window);
  // Runs the item with this command identifier; false when none has it.
  bool DispatchCommand(UINT Command);
  // A key message for a window of the menu's form that is one of the
  // shortcuts: the item is run and the message must go no further.
  bool IsShortCut(const MSG& Message);

private:
  friend class TMenuItem;
  void Build(TMenuItem* Item, HMENU Menu);
  TMenuItem* FindCommand(TMenuItem* Item, UINT Command);
  UINT NextCommand() { return FNextCommand++; }

  TMenuItem* FItems;
  HMENU FHandle = nullptr;
  HWND FWindow = nullptr;
  UINT FNextCommand = 100;  // above the dialog manager's IDOK and IDCANCEL
};
