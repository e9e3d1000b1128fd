// The editor's questions as the system's boxes and file dialogs.
#pragma once

#include <windows.h>

#include "EditorSession.h"

class WindowPrompts : public EditorPrompts {
public:
  WindowPrompts(const EditorTexts& texts, HWND owner) : texts_(texts), owner_(owner) {}

  Answer askToSaveChanges(const std::string& name) override;
  std::optional<std::string> askOpenPath() override;
  std::optional<std::string> askSavePath(const std::string& suggested) override;
  std::optional<NewSceneRequest> askNewScene() override;
  void showError(const std::string& text) override;
  // Whether to bring back the scene an editor left unsaved when it ended.
  bool askToRestoreRecovery();

private:
  const EditorTexts& texts_;
  HWND owner_;
  NewSceneRequest lastNewScene_;
};
