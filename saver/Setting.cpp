#include "Setting.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "SettingsStore.h"

TfrmSetting* frmSetting = nullptr;

namespace {

// The C library's atol: leading white space, one optional sign, decimal
// digits up to the first other character; no digits give 0. Out of range it
// gives the nearest end of the range, as the platform's C library does.
int32_t atolOf(const std::string& text) {
  long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

TfrmSetting::TfrmSetting(TComponent* AOwner) : TfrmSetting(AOwner, languageOf(GetUserDefaultUILanguage())) {}

TfrmSetting::TfrmSetting(TComponent* AOwner, Language language) : TForm(AOwner), FTexts(settingTexts(language)) {
  InitializeComponents();
  DoCreate();
  {
    // A value the dialog cannot read shows its default; OK then stores it as text.
    TSettingsStore store(TUnreadableValue::ReadDefault);
    chkLoadFile->SetChecked(store.Read(SaverSettings::LoadFile));
    txtFile->SetText(store.Read(SaverSettings::FileName));
    chkSaveFile->SetChecked(store.Read(SaverSettings::SaveFile));
    txtWidth->SetText(store.ReadText(SaverSettings::Width));
    txtHeight->SetText(store.ReadText(SaverSettings::Height));
    txtSpeed->SetText(store.ReadText(SaverSettings::Speed));
    chkMoveWindow->SetChecked(store.Read(SaverSettings::MoveRandom));
    txtTime->SetText(store.ReadText(SaverSettings::Interval));
    chkUseThread->SetChecked(store.Read(SaverSettings::UseThread));
  }
  UpdateEnabled();
}

void TfrmSetting::FormCreate(TObject*) {
  SetTop((Screen->Height() - Height()) / 2);
  SetLeft((Screen->Width() - Width()) / 2);
}

void TfrmSetting::UpdateEnabled() {
  bool loadFile = chkLoadFile->Checked();
  txtFile->SetEnabled(loadFile);
  Button1->SetEnabled(loadFile);
  chkSaveFile->SetEnabled(loadFile);
  txtWidth->SetEnabled(!loadFile);
  txtHeight->SetEnabled(!loadFile);
  txtSpeed->SetEnabled(!loadFile);
  txtTime->SetEnabled(chkMoveWindow->Checked());
}

void TfrmSetting::chkLoadFileClick(TObject*) {
  UpdateEnabled();
}

void TfrmSetting::chkMoveWindowClick(TObject*) {
  UpdateEnabled();
}

void TfrmSetting::Button1Click(TObject*) {
  if (!OpenDialog1->Execute()) return;
  const std::vector<std::string>& files = OpenDialog1->Files();
  std::string joined;
  for (size_t i = 0; i < files.size(); ++i) joined += (i > 0 ? ";" : "") + files[i];
  txtFile->SetText(joined);
}

// A failing write raises out of here, told in the dialog's language: the
// later values stay unwritten and the dialog stays open.
void TfrmSetting::Button2Click(TObject*) {
  try {
    TSettingsStore store;
    store.Write(SaverSettings::LoadFile, chkLoadFile->Checked());
    store.Write(SaverSettings::FileName, txtFile->Text());
    store.Write(SaverSettings::SaveFile, chkSaveFile->Checked());
    store.Write(SaverSettings::Width, atolOf(txtWidth->Text()));
    store.Write(SaverSettings::Height, atolOf(txtHeight->Text()));
    store.Write(SaverSettings::Speed, atolOf(txtSpeed->Text()));
    store.Write(SaverSettings::MoveRandom, chkMoveWindow->Checked());
    store.Write(SaverSettings::Interval, atolOf(txtTime->Text()));
    store.Write(SaverSettings::UseThread, chkUseThread->Checked());
  } catch (const ERegistryException& error) {
    throw ERegistryException(writeFailedMessage(FTexts, error.what()));
  }
  Close();
}

void TfrmSetting::Button3Click(TObject*) {
  Close();
}
