// The settings dialog: shows the saver's nine settings, lets the user change
// them and pick scene files, and writes all nine when OK is pressed. Cancel
// and the title bar's close button write nothing. As the main form, closing
// it in any way ends the program. Its texts are in the user's interface
// language (SettingTexts.h).
#pragma once

#include "Dialogs.h"
#include "Forms.h"
#include "Language.h"
#include "SettingTexts.h"
#include "StdCtrls.h"

class TfrmSetting : public TForm {
public:
  // Reads the settings into the controls; a stored value that is no text
  // raises ERegistryException and no dialog is made.
  explicit TfrmSetting(TComponent* AOwner);
  // The same, with the texts in `language`.
  TfrmSetting(TComponent* AOwner, Language language);

  TGroupBox* GroupBox1;
  TCheckBox* chkLoadFile;
  TLabel* Label1;
  TEdit* txtFile;
  TButton* Button1;
  TCheckBox* chkSaveFile;
  TGroupBox* GroupBox2;
  TLabel* Label2;
  TEdit* txtWidth;
  TLabel* Label3;
  TEdit* txtHeight;
  TLabel* Label5;
  TEdit* txtSpeed;
  TCheckBox* chkMoveWindow;
  TLabel* Label4;
  TEdit* txtTime;
  TButton* Button2;
  TButton* Button3;
  TCheckBox* chkUseThread;
  TOpenDialog* OpenDialog1;

  void FormCreate(TObject* Sender);
  void chkLoadFileClick(TObject* Sender);
  void chkMoveWindowClick(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  // Enables the controls that the ticked boxes make relevant.
  void UpdateEnabled();

private:
  // The form's description: its properties, controls and handlers.
  void InitializeComponents();

  const SettingTexts& FTexts;
};

extern __declspec(dllexport) TfrmSetting* frmSetting;
