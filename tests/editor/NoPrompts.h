// Prompts that answer nothing: every question is cancelled and messages are
// counted, for edits that ask nothing (tests and benchmarks).
#pragma once

#include "EditorSession.h"

struct NoPrompts : EditorPrompts {
  Answer askToSaveChanges(const std::string&) override { return Answer::Cancel; }
  std::optional<std::string> askOpenPath() override { return std::nullopt; }
  std::optional<std::string> askSavePath(const std::string&) override { return std::nullopt; }
  std::optional<NewSceneRequest> askNewScene() override { return std::nullopt; }
  void showError(const std::string&) override { ++errors; }
  int errors = 0;
};
