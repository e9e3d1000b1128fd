// The palette docked beside the canvas, always in view: the wall and the
// grain types 2 to 15 with their colour, number and rule (TMaterialList),
// the sixteen background colours (TBackgroundGrid), and under them a note
// that says why two of them look alike (PaletteEntries.h).
//
// A click chooses; a double-click changes the colour, or, on a grain type's
// rule, opens its rules. Tab goes from one list to the other, the arrow keys
// (and Home and End) choose within one, Enter changes the chosen colour.
#pragma once

#include <functional>
#include <vector>

#include "Controls.h"
#include "EditorTexts.h"
#include "EditorTools.h"
#include "PaletteEntries.h"

// What the two lists share: the chosen item, the keyboard, the pointer.
class TPaletteList : public TCustomControl {
public:
  // The window class is named `className`, so that tests find the list.
  TPaletteList(TComponent* AOwner, const wchar_t* className);

  int chosen() const { return chosen_; }
  // `active`: the list's material is the one the tools use now.
  void setChosen(int item, bool active);
  // The item under a point of the control, or -1.
  virtual int itemAt(int x, int y) const = 0;
  virtual RECT itemBox(int item) const = 0;

  std::function<void(int item)> onChoose;
  // Double-click or Enter; `onName` for a double-click on a grain type's rule.
  std::function<void(int item, bool onName)> onOpen;
  // The item under the pointer, -1 when it left.
  std::function<void(int item)> onHover;

  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  // The item an arrow key, Home or End leads to from `item`; -1 for other keys.
  virtual int itemAfterKey(int item, WORD key) const = 0;
  virtual bool isOnName(int /*item*/, int /*x*/) const { return false; }
  // Draws the frame of the chosen item as chosen, active, focused.
  void frameChosen(HDC dc, RECT box) const;

  int chosen_ = -1;
  bool active_ = false;

private:
  const wchar_t* className_;
  bool hovering_ = false;
};

// Rows: the wall (item 1), then grain types 2 to 15 (items 2 to 15).
class TMaterialList : public TPaletteList {
public:
  TMaterialList(TComponent* AOwner, const EditorTexts& texts);

  void setEntries(std::vector<PaletteEntry> entries);
  void setMetrics(int rowHeight, int swatch, int numberWidth, int markWidth);
  int listHeight() const { return static_cast<int>(entries_.size()) * row_ + 4; }

  int itemAt(int x, int y) const override;
  RECT itemBox(int item) const override;

protected:
  void Paint() override;
  int itemAfterKey(int item, WORD key) const override;
  bool isOnName(int item, int x) const override;

private:
  const EditorTexts& texts_;
  std::vector<PaletteEntry> entries_;
  int row_ = 20;
  int swatch_ = 14;
  int numberWidth_ = 20;
  int markWidth_ = 40;
};

// Sixteen swatches, eight to a row, items 0 to 15.
class TBackgroundGrid : public TPaletteList {
public:
  explicit TBackgroundGrid(TComponent* AOwner) : TPaletteList(AOwner, L"TBackgroundGrid") {}

  void setColours(const std::vector<TColor>& colours);
  void setCellSize(int size) { cell_ = size; }
  int gridWidth() const { return 8 * cell_ + 4; }
  int gridHeight() const { return 2 * cell_ + 4; }

  int itemAt(int x, int y) const override;
  RECT itemBox(int item) const override;

protected:
  void Paint() override;
  int itemAfterKey(int item, WORD key) const override;

private:
  std::vector<TColor> colours_ = std::vector<TColor>(16, 0);
  int cell_ = 26;
};

class TPalettePanel : public TCustomControl {
public:
  TPalettePanel(TComponent* AOwner, const EditorTexts& texts);

  // Lays the panel out for the display's dots per inch.
  void applyDpi(int dpi);
  // What the palette shows: the entries, the background colours, the tools' choice.
  void show(std::vector<PaletteEntry> entries, const std::vector<TColor>& backgrounds,
            const ToolState& tools);

  TMaterialList* materials;
  TBackgroundGrid* backgrounds;

  // The wall (1) or a grain type (2 to 15) chosen.
  std::function<void(int type)> onChooseMaterial;
  std::function<void(int colour)> onChooseBackground;
  // A colour to change: a foreground colour (the wall's, a grain type's) or a background colour.
  std::function<void(bool foreground, int index)> onChangeColour;
  std::function<void(int type)> onEditRules;

  // The note under the lists.
  std::string note() const;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;

private:
  const EditorTexts& texts_;
  std::vector<PaletteEntry> entries_;
  int hoveredMaterial_ = -1;
  int margin_ = 6;
  int header_ = 20;
};
