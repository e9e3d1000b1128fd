// The settings dialog's description: form properties, then each control with
// its parent, bounds, caption, hint and tab order, then the handlers.
#include "Setting.h"

namespace {

struct TBounds {
  int Left;
  int Top;
  int Width;
  int Height;
};

template <class TControlClass>
TControlClass* place(TControlClass* Control, TWinControl* Parent, TBounds Bounds, const char* Caption) {
  Control->SetParent(Parent);
  Control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
  Control->SetCaption(Caption);
  return Control;
}

template <class TControlClass>
TControlClass* place(TControlClass* Control, TWinControl* Parent, TBounds Bounds, const char* Caption,
                     int TabOrder) {
  place(Control, Parent, Bounds, Caption);
  Control->SetTabOrder(TabOrder);
  return Control;
}

void hint(TStdControl* Control, const char* Text) {
  Control->SetHint(Text);
  Control->SetShowHint(true);
}

}  // namespace

void TfrmSetting::InitializeComponents() {
  const SettingTexts& t = FTexts;
  SetCaption(t.Caption);
  SetBorderStyle(bsDialog);
  SetBorderIcons({biSystemMenu});
  SetColor(clBtnFace);
  Font()->SetName("ＭＳ Ｐゴシック");
  Font()->SetCharset(SHIFTJIS_CHARSET);
  Font()->SetHeight(-12);
  // The face is a proportional one; where it is missing, a proportional
  // stand-in keeps the captions inside their bounds.
  Font()->SetPitch(fpVariable);
  // Where the face is missing or lacks some of these, another that has them all.
  Font()->SetCoveredText(shownCharacters(t));
  SetClientWidth(326);
  SetClientHeight(384);

  // A label reaches up to 2 pixels before its field and is as tall as a
  // line of the face, so that its text fits in any face.
  GroupBox1 = place(new TGroupBox(this), this, {8, 12, 309, 105}, t.GroupBox1, 0);
  chkLoadFile = place(new TCheckBox(this), GroupBox1, {12, 16, 161, 21}, t.chkLoadFile, 0);
  hint(chkLoadFile, t.chkLoadFileHint);
  Label1 = place(new TLabel(this), GroupBox1, {8, 44, 62, 16}, t.Label1);
  txtFile = place(new TEdit(this), GroupBox1, {72, 40, 181, 20}, "", 1);
  Button1 = place(new TButton(this), GroupBox1, {260, 40, 37, 21}, t.Button1, 2);
  chkSaveFile = place(new TCheckBox(this), GroupBox1, {12, 72, 129, 17}, t.chkSaveFile, 3);
  hint(chkSaveFile, t.chkSaveFileHint);

  GroupBox2 = place(new TGroupBox(this), this, {8, 128, 309, 93}, t.GroupBox2, 1);
  Label2 = place(new TLabel(this), GroupBox2, {12, 24, 22, 16}, t.Label2);
  txtWidth = place(new TEdit(this), GroupBox2, {36, 20, 45, 20}, "", 0);
  Label3 = place(new TLabel(this), GroupBox2, {104, 24, 30, 16}, t.Label3);
  txtHeight = place(new TEdit(this), GroupBox2, {136, 20, 49, 20}, "", 1);
  Label5 = place(new TLabel(this), GroupBox2, {12, 60, 50, 16}, t.Label5);
  txtSpeed = place(new TEdit(this), GroupBox2, {64, 56, 61, 20}, "", 2);

  chkMoveWindow = place(new TCheckBox(this), this, {16, 232, 173, 17}, t.chkMoveWindow, 2);
  hint(chkMoveWindow, t.chkMoveWindowHint);
  Label4 = place(new TLabel(this), this, {20, 260, 54, 16}, t.Label4);
  txtTime = place(new TEdit(this), this, {76, 256, 61, 20}, "", 3);
  Button2 = place(new TButton(this), this, {72, 340, 73, 21}, t.Button2, 4);
  Button2->SetDefault(true);
  Button3 = place(new TButton(this), this, {172, 340, 69, 21}, t.Button3, 5);
  chkUseThread = place(new TCheckBox(this), this, {16, 300, 113, 17}, t.chkUseThread, 6);
  hint(chkUseThread, t.chkUseThreadHint);

  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->Filter = t.OpenDialog1Filter;
  OpenDialog1->FilterIndex = 1;
  OpenDialog1->Options = {ofHideReadOnly, ofAllowMultiSelect, ofEnableSizing};

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  chkLoadFile->OnClick = [this](TObject* Sender) { chkLoadFileClick(Sender); };
  chkMoveWindow->OnClick = [this](TObject* Sender) { chkMoveWindowClick(Sender); };
  Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
  Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };
  Button3->OnClick = [this](TObject* Sender) { Button3Click(Sender); };

  // Described at 96 dots per inch; shown at the screen's, and at a new
  // monitor's when it moves there.
  Scaled = true;
  ScaleTo(Screen->PixelsPerInch());
}
