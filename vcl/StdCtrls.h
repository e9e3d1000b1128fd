// The standard controls, each a window of one of the system's classes:
//
//   TGroupBox   BUTTON, BS_GROUPBOX: a framed caption around child controls
//   TLabel      STATIC: one line of text, clipped, never wrapped
//   TEdit       EDIT: one line, no length limit; taking the focus from the
//               keyboard (or SetFocus) selects the whole text, so that what
//               is typed replaces it; a click places the caret
//   TButton     BUTTON: OnClick; the Default button answers Enter unless
//               another button has the focus, which then answers it; the
//               Cancel button answers Escape
//   TCheckBox   BUTTON, BS_AUTOCHECKBOX: Checked; OnClick when it changes
//   TRadioButton BUTTON, BS_AUTORADIOBUTTON: Checked; checking one unchecks
//               the radio buttons beside it on the same parent
//
// Each uses the font of its form. Hint with ShowHint shows the hint as a
// tooltip while the pointer rests on the control, enabled or not.
#pragma once

#include <windows.h>

#include <string>

#include "Controls.h"

// A control whose window class is a copy of one of the system's under a
// name of our own: our window procedure sees every message first, the
// system's handles what we leave.
class TStdControl : public TWinControl {
public:
  explicit TStdControl(TComponent* AOwner) : TWinControl(AOwner) {}

  std::string Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

  TNotifyEvent OnClick;

protected:
  // For CreateParams: the window class becomes a copy of SystemClass.
  void CreateSubClass(TCreateParams& Params, const wchar_t* SystemClass);
  // The control's own notification (WM_COMMAND to its parent).
  virtual void Command(WORD /*NotifyCode*/) {}
  virtual void Click();

private:
  void AddHintTools();
  void RemoveHintTools();

  WNDPROC FDefWndProc = nullptr;
  std::string FHint;
  bool FShowHint = false;
};

class TGroupBox : public TStdControl {
public:
  explicit TGroupBox(TComponent* AOwner);
  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
};

class TLabel : public TStdControl {
public:
  explicit TLabel(TComponent* AOwner);

protected:
  void CreateParams(TCreateParams& Params) override;
};

class TEdit : public TStdControl {
public:
  explicit TEdit(TComponent* AOwner);
  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;

private:
  bool FClicked = false;  // the focus comes with a click
};

class TButton : public TStdControl {
public:
  explicit TButton(TComponent* AOwner);

  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  // A Cancel button answers Escape.
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }

  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Command(WORD NotifyCode) override;

private:
  // Whether Enter presses this button now.
  bool AnswersEnter();

  bool FDefault = false;
  bool FCancel = false;
};

class TCheckBox : public TStdControl {
public:
  explicit TCheckBox(TComponent* AOwner);

  bool Checked() const;
  // Calls OnClick when the state changes.
  void SetChecked(bool Value);

  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Command(WORD NotifyCode) override;

private:
  bool FChecked = false;
};

class TRadioButton : public TStdControl {
public:
  explicit TRadioButton(TComponent* AOwner);

  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);

  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Command(WORD NotifyCode) override;

private:
  void ShowChecked();

  bool FChecked = false;
};
