// A drop-down list to choose one text from: the system's COMBOBOX with
// CBS_DROPDOWNLIST. ItemIndex is -1 while nothing is chosen; OnChange is
// called when the person chooses an item, not when the program sets one.
// SetBounds' height is that of the control with its list dropped down.
#pragma once

#include <string>
#include <vector>

#include "StdCtrls.h"

class TComboBox : public TStdControl {
public:
  explicit TComboBox(TComponent* AOwner);

  void SetItems(const std::vector<std::string>& Items);
  int ItemIndex() const;
  void SetItemIndex(int Index);

  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnChange;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Command(WORD NotifyCode) override;

private:
  void ShowItems();

  std::vector<std::string> FItems;
  int FItemIndex = -1;
};
