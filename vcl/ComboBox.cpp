// TComboBox on the system's drop-down list.
#include "ComboBox.h"

#include "SysUtils.h"

TComboBox::TComboBox(TComponent* AOwner) : TStdControl(AOwner) {
  SetBounds(0, 0, 145, 200);
  SetTabStop(true);
}

void TComboBox::CreateParams(TCreateParams& Params) {
  TStdControl::CreateParams(Params);
  CreateSubClass(Params, L"COMBOBOX");
  Params.WinClassName = L"TComboBox";
  // CBS_SORT must stay out: ItemIndex relies on a position in the window being the same position
  // in FItems.
  Params.Style |= CBS_DROPDOWNLIST | WS_VSCROLL;
}

void TComboBox::SetItems(const std::vector<std::string>& Items) {
  FItems = Items;
  // The choice is kept by position, not by text: index 2 stays 2 in a new list of three items and
  // becomes -1 in a list of two.
  if (FItemIndex >= static_cast<int>(FItems.size())) FItemIndex = -1;
  ShowItems();
}

int TComboBox::ItemIndex() const {
  return FItemIndex;
}

void TComboBox::SetItemIndex(int Index) {
  FItemIndex = Index >= 0 && Index < static_cast<int>(FItems.size()) ? Index : -1;
  if (HandleAllocated()) SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
}

void TComboBox::ShowItems() {
  if (!HandleAllocated()) return;
  SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
  for (const std::string& item : FItems)
    SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(item).c_str()));
  // CB_RESETCONTENT also dropped the window's selection, so it is set again once the items are in;
  // -1 selects nothing.
  SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(FItemIndex), 0);
}

void TComboBox::Dispatch(TMessage& Message) {
  TStdControl::Dispatch(Message);
  if (Message.Msg == WM_CREATE) ShowItems();
}

void TComboBox::Command(WORD NotifyCode) {
  if (NotifyCode != CBN_SELCHANGE) return;
  // Stored before OnChange runs, so that a handler asking for ItemIndex gets the new choice.
  FItemIndex = static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
  if (OnChange) OnChange(this);
}
