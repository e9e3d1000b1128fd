/*
 * Shows a scene's settings as typed text and check boxes and turns them back into settings on OK.
 * The constructor fills the fields from typedFrom, with title and extra information converted from
 * the code page to UTF-8. okClick gathers the fields into the same typed form and passes them to
 * checkSceneSettings together with the starting settings. Only a passed check changes settings_,
 * so until then settings() returns the values the dialog began with.
 */
#include "SceneSettingsForm.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "DialogLayout.h"
#include "FontAndDpi.h"
#include "SysUtils.h"

namespace {

// A scene's texts are bytes in the system's code page; the dialog's are UTF-8.
std::string codePageToUtf8(const std::string& text) {
  return WideToUtf8(AnsiToWide(text));
}

std::string utf8ToCodePage(const std::string& text) {
  return WideToAnsi(Utf8ToWide(text));
}

}  // namespace

TSceneSettingsForm::TSceneSettingsForm(TComponent* AOwner, const EditorTexts& texts,
                                       const SceneSettings& current, int gridHeight)
    : TForm(AOwner), texts_(texts), current_(current), settings_(current), gridHeight_(gridHeight) {
  const int dpi = windowDpi(nullptr);
  makeEditorDialog(this, texts[TextId::SettingsTitle], texts.language(), dpi);
  SetClientWidth(scaledForDpi(400, dpi));

  const TypedSceneSettings typed = typedFrom(current);
  auto label = [&](int top, TextId text) {
    // Placed 4 lower than the row's top, so that a 16 high label sits level with the middle of a
    // 22 high edit. For the title, label(12) covers 16 to 32 and the edit begins right below it at
    // 32.
    place(new TLabel(this), this, dpi, {12, top + 4, 200, 16}, texts[text]);
  };
  // One row of a label on the left and a short edit on the right; the edit is returned for the
  // caller to keep.
  auto number = [&](int top, TextId text, const std::string& value) {
    label(top, text);
    return place(new TEdit(this), this, dpi, {300, top, 88, 22}, value);
  };
  label(12, TextId::SettingsSceneTitle);
  titleEdit = place(new TEdit(this), this, dpi, {12, 32, 376, 22}, codePageToUtf8(typed.title));
  label(60, TextId::SettingsExtraInfo);
  extraInfoEdit = place(new TMemo(this), this, dpi, {12, 80, 376, 56}, "");
  extraInfoEdit->SetText(codePageToUtf8(typed.extraInfo));
  speedEdit = number(146, TextId::SettingsSpeed, typed.speed);
  holeCycleCheck =
      place(new TCheckBox(this), this, dpi, {12, 172, 376, 18}, texts[TextId::SettingsHoleCycle]);
  holeCycleCheck->SetChecked(typed.holeCycle);
  penWidthEdit = number(194, TextId::SettingsPenWidth, typed.penWidth);
  eraserWidthEdit = number(220, TextId::SettingsEraserWidth, typed.eraserWidth);
  userDrawingCheck =
      place(new TCheckBox(this), this, dpi, {12, 246, 376, 18}, texts[TextId::SettingsUserDrawing]);
  userDrawingCheck->SetChecked(typed.userDrawing);
  barrierRowEdit = number(268, TextId::SettingsBarrierRow, typed.barrierRow);
  holeTimerEdit = number(294, TextId::SettingsHoleTimer, typed.holeTimer);
  holeCountdownEdit = number(320, TextId::SettingsHoleCountdown, typed.holeCountdown);
  SetClientHeight(scaledForDpi(384, dpi));
  const OkCancelButtons buttons = placeOkCancel(this, texts, dpi, 228, 352, [this] { okClick(); });
  okButton = buttons.ok;
  cancelButton = buttons.cancel;
  // Follows the fields from top to bottom, and ends with the buttons.
  setTabOrder({titleEdit, extraInfoEdit, speedEdit, holeCycleCheck, penWidthEdit, eraserWidthEdit,
               userDrawingCheck, barrierRowEdit, holeTimerEdit, holeCountdownEdit, okButton, cancelButton});
  DoCreate();
}

void TSceneSettingsForm::okClick() {
  // A text left as shown keeps its bytes, even those the code page cannot show.
  auto bytesOf = [](TEdit* edit, const std::string& shown) {
    // The shown text is converted again for the comparison. Converting an unedited text there and
    // back could replace bytes that have no match, so the stored bytes are returned instead. Once
    // edited, the whole text goes through the code page.
    return edit->Text() == codePageToUtf8(shown) ? shown : utf8ToCodePage(edit->Text());
  };
  TypedSceneSettings typed;
  typed.title = bytesOf(titleEdit, current_.title);
  typed.extraInfo = bytesOf(extraInfoEdit, current_.extraInfo);
  typed.speed = speedEdit->Text();
  typed.holeCycle = holeCycleCheck->Checked();
  typed.penWidth = penWidthEdit->Text();
  typed.eraserWidth = eraserWidthEdit->Text();
  typed.userDrawing = userDrawingCheck->Checked();
  typed.barrierRow = barrierRowEdit->Text();
  typed.holeTimer = holeTimerEdit->Text();
  typed.holeCountdown = holeCountdownEdit->Text();
  // Numbers are passed on as typed; the check receives the grid height as the bound for the
  // barrier row.
  const SettingsCheck check = checkSceneSettings(typed, current_, gridHeight_, texts_);
  if (!check.settings) {
    // Ties the field named by the check to its edit. The ids are those of the labels, so each must
    // stay the same as the one used in the constructor. The check boxes have no entry.
    const std::pair<TextId, TEdit*> fields[] = {{TextId::SettingsSceneTitle, titleEdit},
                                                {TextId::SettingsExtraInfo, extraInfoEdit},
                                                {TextId::SettingsSpeed, speedEdit},
                                                {TextId::SettingsPenWidth, penWidthEdit},
                                                {TextId::SettingsEraserWidth, eraserWidthEdit},
                                                {TextId::SettingsBarrierRow, barrierRowEdit},
                                                {TextId::SettingsHoleTimer, holeTimerEdit},
                                                {TextId::SettingsHoleCountdown, holeCountdownEdit}};
    for (const auto& [label, edit] : fields)
      if (label == check.field) refuseField(this, edit, check.problem);
    return;
  }
  // Stored before the modal result is set, so that settings() is ready when ShowModal returns.
  settings_ = *check.settings;
  SetModalResult(mrOk);
}
