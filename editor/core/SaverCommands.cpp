/*
 * Puts the scene's file into the saver's list or starts the saver on it. Both commands end in
 * savedScenePath, which saves when needed and hands back a full path that fits the list.
 * showInSaver also tries the list beforehand, so a refusal for a file already known comes before
 * the save. Settings and the saver itself are reached through link_, and a false result stops the
 * command at that step.
 */
#include "SaverCommands.h"

#include "SceneFileList.h"

std::optional<std::string> SaverCommands::fittingPath(const std::string& path) {
  std::string full = link_.fullPath(path);
  // The full path is measured, not the one given, since making a relative path full can lengthen
  // it.
  if (FitsFileList(full)) return full;
  prompts_.showError(texts_.format(TextId::SaverPathDoesNotFit, {full}));
  return std::nullopt;
}

std::optional<std::string> SaverCommands::savedScenePath() {
  const EditorDocument& document = session_.document();
  // A file the saver cannot take is told before anything is saved.
  if (!document.path().empty() && !fittingPath(document.path())) return std::nullopt;
  // A scene without a file is saved even when unchanged, as only a save can give it a path; that
  // path is then read afresh below.
  if ((document.dirty() || document.path().empty()) && !session_.save()) return std::nullopt;
  return fittingPath(document.path());
}

bool SaverCommands::addToList(const std::string& path, bool write) {
  std::optional<std::string> list = link_.readFileList();
  if (!list) {
    prompts_.showError(texts_[TextId::SaverSettingsFailed]);
    return false;
  }
  const auto samePath = [this](const std::string& a, const std::string& b) { return link_.samePath(a, b); };
  switch (AddToFileList(*list, path, samePath)) {
    case TFileListAddition::Full:
      prompts_.showError(texts_.format(TextId::SaverListFull, {std::to_string(MaxSceneFiles)}));
      return false;
    case TFileListAddition::DoesNotFit:
      prompts_.showError(texts_.format(TextId::SaverPathDoesNotFit, {path}));
      return false;
    case TFileListAddition::Added:
    case TFileListAddition::AlreadyListed: break;
  }
  // A trial ends here with only the local copy of the list changed. AlreadyListed reaches the
  // write too, because writing also turns LoadFile on.
  if (write && !link_.writeFileList(*list)) {
    prompts_.showError(texts_[TextId::SaverSettingsFailed]);
    return false;
  }
  return true;
}

bool SaverCommands::showInSaver() {
  // A list that cannot take the scene's file is told before anything is saved.
  const std::string& known = session_.document().path();
  if (!known.empty()) {
    const std::optional<std::string> path = fittingPath(known);
    if (!path || !addToList(*path, false)) return false;
  }
  const std::optional<std::string> path = savedScenePath();
  // The list is read again here, so entries that changed during the save are taken into account.
  return path && addToList(*path, true);
}

bool SaverCommands::previewInSaver() {
  const std::optional<std::string> path = savedScenePath();
  if (!path) return false;
  if (!link_.startPreview(*path)) {
    prompts_.showError(texts_[TextId::SaverStartFailed]);
    return false;
  }
  return true;
}
