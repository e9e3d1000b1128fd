/*
 * Asks for a new grid size, starting from the current one. The constructor lays out the controls
 * for the display's scale and connects the buttons; okClick turns the two texts into a grid and
 * closes the dialog with mrOk only when that works.
 */
#include "ResizeForm.h"

#include <initializer_list>
#include <string>

#include "DialogLayout.h"
#include "Dialogs.h"
#include "EditorLook.h"

TResizeForm::TResizeForm(TComponent* AOwner, const EditorTexts& texts, SceneGrid current)
    : TForm(AOwner), texts_(texts), size_(current) {
  const int dpi = windowDpi(nullptr);
  SetCaption(texts[TextId::ResizeTitle]);
  SetBorderStyle(bsDialog);
  SetBorderIcons({biSystemMenu});
  SetPosition(poScreenCenter);
  useEditorFont(Font(), texts.language(), dpi);
  SetClientWidth(scaledForDpi(300, dpi));
  SetClientHeight(scaledForDpi(148, dpi));

  place(new TLabel(this), this, dpi, {12, 16, 110, 16}, texts[TextId::NewSceneWidth]);
  widthEdit = place(new TEdit(this), this, dpi, {130, 12, 70, 22}, std::to_string(current.width));
  place(new TLabel(this), this, dpi, {12, 44, 110, 16}, texts[TextId::NewSceneHeight]);
  heightEdit = place(new TEdit(this), this, dpi, {130, 40, 70, 22}, std::to_string(current.height));
  place(new TLabel(this), this, dpi, {12, 72, 276, 16}, texts[TextId::ResizeKeepsTopLeft]);
  place(new TLabel(this), this, dpi, {12, 90, 276, 16}, texts[TextId::ResizeDropsGrains]);
  okButton = place(new TButton(this), this, dpi, {132, 116, 76, 24}, texts[TextId::ButtonOk]);
  okButton->SetDefault(true);
  cancelButton = place(new TButton(this), this, dpi, {216, 116, 76, 24}, texts[TextId::ButtonCancel]);
  // The tab order follows the list below, numbered from 0, so a new control needs a place in it.
  int order = 0;
  for (TWinControl* control :
       std::initializer_list<TWinControl*>{widthEdit, heightEdit, okButton, cancelButton})
    control->SetTabOrder(order++);

  okButton->OnClick = [this](TObject*) { okClick(); };
  cancelButton->SetCancel(true);
  cancelButton->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
  DoCreate();
}

void TResizeForm::okClick() {
  const std::optional<int> width = parseCellCount(widthEdit->Text());
  const std::optional<int> height = parseCellCount(heightEdit->Text());
  // A text that is no number and a size that newSceneGrid refuses both end as an empty grid, so
  // one message serves for both.
  const std::optional<SceneGrid> grid = width && height ? newSceneGrid(*width, *height) : std::nullopt;
  if (!grid) {
    ShowMessageBox(Handle(), texts_[TextId::NewSceneSizeError], texts_[TextId::ResizeTitle],
                   MB_OK | MB_ICONWARNING);
    return;
  }
  // Until here size_ holds the current grid, so after Cancel it still names the old size.
  size_ = *grid;
  SetModalResult(mrOk);
}
