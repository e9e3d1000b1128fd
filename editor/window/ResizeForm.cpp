/*
 * Builds the Resize dialog in its constructor and hands back a grid size. The two edits start from
 * the current size, and size_ starts from it too, so a cancelled dialog still reports the old
 * grid. On OK, okClick has gridFromFields read both edits; only a grid that passes goes into size_
 * and closes the dialog with mrOk.
 */
#include "ResizeForm.h"

#include <initializer_list>
#include <string>

#include "DialogLayout.h"
#include "FontAndDpi.h"

TResizeForm::TResizeForm(TComponent* AOwner, const EditorTexts& texts, SceneGrid current)
    : TForm(AOwner), texts_(texts), size_(current) {
  const int dpi = windowDpi(nullptr);
  makeEditorDialog(this, texts[TextId::ResizeTitle], texts.language(), dpi);
  SetClientWidth(scaledForDpi(300, dpi));
  SetClientHeight(scaledForDpi(148, dpi));

  place(new TLabel(this), this, dpi, {12, 16, 110, 16}, texts[TextId::NewSceneWidth]);
  widthEdit = place(new TEdit(this), this, dpi, {130, 12, 70, 22}, std::to_string(current.width));
  place(new TLabel(this), this, dpi, {12, 44, 110, 16}, texts[TextId::NewSceneHeight]);
  heightEdit = place(new TEdit(this), this, dpi, {130, 40, 70, 22}, std::to_string(current.height));
  place(new TLabel(this), this, dpi, {12, 72, 276, 16}, texts[TextId::ResizeKeepsTopLeft]);
  place(new TLabel(this), this, dpi, {12, 90, 276, 16}, texts[TextId::ResizeDropsGrains]);
  const OkCancelButtons buttons = placeOkCancel(this, texts, dpi, 132, 116, [this] { okClick(); });
  okButton = buttons.ok;
  cancelButton = buttons.cancel;
  setTabOrder({widthEdit, heightEdit, okButton, cancelButton});
  DoCreate();
}

void TResizeForm::okClick() {
  // An empty result leaves size_ and the modal result alone, so the dialog stays open.
  const std::optional<SceneGrid> grid = gridFromFields(this, widthEdit, heightEdit, texts_);
  if (!grid) return;
  size_ = *grid;
  SetModalResult(mrOk);
}
