/*
 * Asks for a grid size and a kind of scene, starting from the values of an earlier or default
 * request. The constructor fills the fields from that request, and okClick replaces it only once
 * the fields give a usable grid.
 */
#include "NewSceneForm.h"

#include <string>

#include "DialogLayout.h"
#include "FontAndDpi.h"

TNewSceneForm::TNewSceneForm(TComponent* AOwner, const EditorTexts& texts, const NewSceneRequest& initial)
    : TForm(AOwner), texts_(texts), request_(initial) {
  const int dpi = windowDpi(nullptr);
  makeEditorDialog(this, texts[TextId::NewSceneTitle], texts.language(), dpi);
  SetClientWidth(scaledForDpi(260, dpi));
  SetClientHeight(scaledForDpi(150, dpi));

  place(new TLabel(this), this, dpi, {12, 16, 110, 16}, texts[TextId::NewSceneWidth]);
  widthEdit = place(new TEdit(this), this, dpi, {130, 12, 70, 22}, std::to_string(initial.width));
  place(new TLabel(this), this, dpi, {12, 44, 110, 16}, texts[TextId::NewSceneHeight]);
  heightEdit = place(new TEdit(this), this, dpi, {130, 40, 70, 22}, std::to_string(initial.height));
  emptyChoice = place(new TRadioButton(this), this, dpi, {12, 72, 236, 18}, texts[TextId::NewSceneEmpty]);
  defaultChoice = place(new TRadioButton(this), this, dpi, {12, 94, 236, 18}, texts[TextId::NewSceneDefault]);
  (initial.defaultScene ? defaultChoice : emptyChoice)->SetChecked(true);
  const OkCancelButtons buttons = placeOkCancel(this, texts, dpi, 92, 120, [this] { okClick(); });
  okButton = buttons.ok;
  cancelButton = buttons.cancel;
  setTabOrder({widthEdit, heightEdit, emptyChoice, defaultChoice, okButton, cancelButton});
  DoCreate();
}

void TNewSceneForm::okClick() {
  const std::optional<SceneGrid> grid = gridFromFields(this, widthEdit, heightEdit, texts_);
  // Without a grid the dialog stays open and request_ keeps its former value, so the fields can be
  // corrected.
  if (!grid) return;
  // Stored before the modal result is set, since the caller reads request() after the dialog has
  // closed.
  request_ = {grid->width, grid->height, defaultChoice->Checked()};
  SetModalResult(mrOk);
}
