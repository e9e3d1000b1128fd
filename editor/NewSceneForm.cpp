/*
 * Builds the New Scene dialog in code and checks what was typed before it closes. The constructor
 * places the controls for the display's scale and fills them from the initial request. okClick
 * reads them back, and only a size that newSceneGrid accepts reaches request_ and ends the dialog
 * with mrOk. Cancel leaves request_ as it was.
 */
#include "NewSceneForm.h"

#include <string>

#include "DialogLayout.h"
#include "Dialogs.h"
#include "EditorLook.h"

TNewSceneForm::TNewSceneForm(TComponent* AOwner, const EditorTexts& texts, const NewSceneRequest& initial)
    : TForm(AOwner), texts_(texts), request_(initial) {
  const int dpi = windowDpi(nullptr);
  SetCaption(texts[TextId::NewSceneTitle]);
  SetBorderStyle(bsDialog);
  SetBorderIcons({biSystemMenu});
  SetPosition(poScreenCenter);
  useEditorFont(Font(), texts.language(), dpi);
  // Sizes here are at 96 dots per inch and must hold the controls below: the Cancel button ends at
  // 176 + 76 = 252 of these 260.
  SetClientWidth(scaledForDpi(260, dpi));
  SetClientHeight(scaledForDpi(150, dpi));

  place(new TLabel(this), this, dpi, {12, 16, 110, 16}, texts[TextId::NewSceneWidth]);
  widthEdit = place(new TEdit(this), this, dpi, {130, 12, 70, 22}, std::to_string(initial.width));
  place(new TLabel(this), this, dpi, {12, 44, 110, 16}, texts[TextId::NewSceneHeight]);
  heightEdit = place(new TEdit(this), this, dpi, {130, 40, 70, 22}, std::to_string(initial.height));
  emptyChoice = place(new TRadioButton(this), this, dpi, {12, 72, 236, 18}, texts[TextId::NewSceneEmpty]);
  defaultChoice = place(new TRadioButton(this), this, dpi, {12, 94, 236, 18}, texts[TextId::NewSceneDefault]);
  (initial.defaultScene ? defaultChoice : emptyChoice)->SetChecked(true);
  okButton = place(new TButton(this), this, dpi, {92, 120, 76, 24}, texts[TextId::ButtonOk]);
  okButton->SetDefault(true);
  cancelButton = place(new TButton(this), this, dpi, {176, 120, 76, 24}, texts[TextId::ButtonCancel]);
  int order = 0;
  for (TWinControl* control : std::initializer_list<TWinControl*>{widthEdit, heightEdit, emptyChoice,
                                                                  defaultChoice, okButton, cancelButton})
    control->SetTabOrder(order++);

  okButton->OnClick = [this](TObject*) { okClick(); };
  cancelButton->SetCancel(true);
  cancelButton->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  DoCreate();
}

void TNewSceneForm::okClick() {
  const std::optional<int> width = parseCellCount(widthEdit->Text());
  const std::optional<int> height = parseCellCount(heightEdit->Text());
  // The checks for a missing number come first, since reading an optional without a value is
  // undefined. A refused size keeps the dialog open for another try.
  if (!width || !height || !newSceneGrid(*width, *height)) {
    ShowMessageBox(Handle(), texts_[TextId::NewSceneSizeError], texts_[TextId::NewSceneTitle],
                   MB_OK | MB_ICONWARNING);
    return;
  }
  request_ = {*width, *height, defaultChoice->Checked()};
  SetModalResult(mrOk);
}
