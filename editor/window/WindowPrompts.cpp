/*
 * Asks the editor's questions in modal boxes and dialogs, with all wording taken from texts_. Each
 * call returns only when the user has answered, and a cancelled dialog comes back as an empty
 * optional.
 */
#include "WindowPrompts.h"

#include "Dialogs.h"
#include "NewSceneForm.h"

EditorPrompts::Answer WindowPrompts::askToSaveChanges(const std::string& name) {
  switch (ShowMessageBox(owner_, texts_.format(TextId::SaveChangesQuestion, {name}), texts_[TextId::AppName],
                         MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: return Answer::Yes;
    case IDNO: return Answer::No;
    // Whatever is neither Yes nor No counts as Cancel, so an unclear answer never passes for leave
    // to drop the changes.
    default: return Answer::Cancel;
  }
}

std::optional<std::string> WindowPrompts::askOpenPath() {
  TOpenDialog dialog(nullptr);
  dialog.Filter = texts_[TextId::FileFilter];
  dialog.DefaultExt = "tolp";
  dialog.Options = {ofHideReadOnly, ofFileMustExist, ofPathMustExist, ofEnableSizing};
  if (!dialog.Execute()) return std::nullopt;
  return dialog.FileName;
}

std::optional<std::string> WindowPrompts::askSavePath(const std::string& suggested) {
  TSaveDialog dialog(nullptr);
  dialog.Filter = texts_[TextId::FileFilter];
  dialog.DefaultExt = "tolp";
  dialog.FileName = suggested;
  // ofOverwritePrompt makes the dialog itself confirm replacing an existing file.
  dialog.Options = {ofHideReadOnly, ofOverwritePrompt, ofPathMustExist, ofEnableSizing};
  if (!dialog.Execute()) return std::nullopt;
  return dialog.FileName;
}

std::optional<NewSceneRequest> WindowPrompts::askNewScene() {
  TNewSceneForm form(nullptr, texts_, lastNewScene_);
  if (form.ShowModal() != mrOk) return std::nullopt;
  // Kept only after OK, so the next form starts from the last accepted request and a cancelled one
  // leaves no trace.
  lastNewScene_ = form.request();
  return lastNewScene_;
}

void WindowPrompts::showError(const std::string& text) {
  ShowMessageBox(owner_, text, texts_[TextId::AppName], MB_OK | MB_ICONWARNING);
}

bool WindowPrompts::askToRestoreRecovery() {
  return ShowMessageBox(owner_, texts_[TextId::RestoreRecoveryQuestion], texts_[TextId::AppName],
                        MB_YESNO | MB_ICONQUESTION) == IDYES;
}
