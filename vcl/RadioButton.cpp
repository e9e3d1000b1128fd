// TRadioButton on the system's radio button.
#include "StdCtrls.h"

TRadioButton::TRadioButton(TComponent* AOwner) : TStdControl(AOwner) {
  SetBounds(0, 0, 113, 17);
  SetTabStop(true);
}

void TRadioButton::CreateParams(TCreateParams& Params) {
  TStdControl::CreateParams(Params);
  CreateSubClass(Params, L"BUTTON");
  Params.WinClassName = L"TRadioButton";
  Params.Style |= BS_AUTORADIOBUTTON;
}

void TRadioButton::SetChecked(bool Value) {
  if (Value == FChecked) return;
  FChecked = Value;
  ShowChecked();
  if (!Value) return;
  // One of the buttons beside it is checked at a time.
  for (int i = 0; Parent() != nullptr && i < Parent()->ControlCount(); ++i) {
    auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
    if (other != nullptr && other != this) other->SetChecked(false);
  }
  Click();
}

void TRadioButton::ShowChecked() {
  if (HandleAllocated()) SendMessageW(Handle(), BM_SETCHECK, FChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButton::Dispatch(TMessage& Message) {
  TStdControl::Dispatch(Message);
  if (Message.Msg == WM_CREATE) ShowChecked();
}

// The system has checked the button already.
void TRadioButton::Command(WORD NotifyCode) {
  if (NotifyCode == BN_CLICKED) SetChecked(true);
}
