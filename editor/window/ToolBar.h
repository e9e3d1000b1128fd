// The editor's tool bar: a row of buttons with icons drawn for this program
// (ToolIcons.h) at the size the display's density asks for. Each button
// stands for a menu item: it runs the item's command, shows the item's name
// and shortcut as its tooltip, looks pressed while the item is checked and
// greyed while it is disabled. A new button is one line:
//
//   toolBar->addButton(IconId::Save, saveItem);
#pragma once

#include <optional>
#include <vector>

#include "Controls.h"
#include "Menus.h"
#include "ToolIcons.h"

class TEditorToolBar : public TCustomControl {
public:
  explicit TEditorToolBar(TComponent* AOwner);

  // `checkedIcon`: the icon while the item is checked (Run shows Pause).
  void addButton(IconId icon, TMenuItem* item, std::optional<IconId> checkedIcon = std::nullopt);
  void addSeparator();

  // Sizes the buttons and draws the icons for the density.
  void applyDpi(int dpi);
  // Shows the items' states again (checked, enabled).
  void refresh();

  int buttonCount() const { return static_cast<int>(buttons_.size()); }
  TMenuItem* buttonItem(int index) const { return buttons_[static_cast<size_t>(index)].item; }
  RECT buttonBox(int index) const;
  // What the button's tooltip says: the item's name and its shortcut.
  std::string tooltip(int index) const;
  int iconSize() const { return iconSize_; }

  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  struct Button {
    IconId icon;
    TMenuItem* item;  // null for a separator
    std::optional<IconId> checkedIcon;
    bool checked = false;
    bool enabled = true;
  };

  int buttonAt(int x, int y) const;
  void layOut();
  void showTooltips();
  void drawButton(HDC dc, int index) const;

  std::vector<Button> buttons_;
  std::vector<IconPicture> icons_;  // by IconId, at iconSize_
  int iconSize_ = 16;
  int padding_ = 3;
  int separator_ = 8;
  std::vector<RECT> boxes_;
  int hot_ = -1;
  int pressed_ = -1;
  bool tracking_ = false;
};
