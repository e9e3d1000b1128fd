/*
 * Gives the editor's dialogs their common frame, font, buttons and handling of wrong input. A
 * dialog is set up with makeEditorDialog and filled with placed controls; its OK handler can then
 * read fields through gridFromFields, which reports a bad one itself.
 */
#include "DialogLayout.h"

#include "Dialogs.h"
#include "FontAndDpi.h"

void makeEditorDialog(TForm* form, const std::string& caption, Language language, int dpi) {
  form->SetCaption(caption);
  form->SetBorderStyle(bsDialog);
  form->SetBorderIcons({biSystemMenu});
  form->SetPosition(poMainFormCenter);
  useEditorFont(form->Font(), language, dpi);
}

void setTabOrder(std::initializer_list<TWinControl*> controls) {
  int order = 0;
  for (TWinControl* control : controls) control->SetTabOrder(order++);
}

void refuseField(TForm* form, TEdit* field, const std::string& problem) {
  // The box is modal and takes the focus, so the field gets it only after the box has closed.
  ShowMessageBox(form->Handle(), problem, form->Caption(), MB_OK | MB_ICONWARNING);
  SetFocus(field->Handle());
}

std::optional<SceneGrid> gridFromFields(TForm* form, TEdit* width, TEdit* height, const EditorTexts& texts) {
  const SceneSizeCheck check = checkSceneSize(width->Text(), height->Text(), texts);
  // Any field other than the height counts as the width, so the focus lands on one of the two.
  if (!check.grid) refuseField(form, check.field == TextId::NewSceneHeight ? height : width, check.problem);
  return check.grid;
}

OkCancelButtons placeOkCancel(TForm* form, const EditorTexts& texts, int dpi, int left, int top,
                              std::function<void()> onOk) {
  constexpr int kWidth = 76, kHeight = 24, kGap = 8;
  OkCancelButtons buttons{
      place(new TButton(form), form, dpi, {left, top, kWidth, kHeight}, texts[TextId::ButtonOk]),
      place(new TButton(form), form, dpi, {left + kWidth + kGap, top, kWidth, kHeight},
            texts[TextId::ButtonCancel])};
  buttons.ok->SetDefault(true);
  // No modal result is set here: onOk decides whether the dialog ends, so it can stay open after a
  // refused field.
  buttons.ok->OnClick = [onOk = std::move(onOk)](TObject*) { onOk(); };
  buttons.cancel->SetCancel(true);
  buttons.cancel->OnClick = [form](TObject*) { form->SetModalResult(mrCancel); };
  return buttons;
}
