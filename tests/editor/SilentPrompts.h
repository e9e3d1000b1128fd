// Prompts for tests of edits that ask nothing: every question is cancelled,
// and an error shown is a test failure.
#pragma once

#include <gtest/gtest.h>

#include "EditorSession.h"

struct SilentPrompts : EditorPrompts {
  Answer askToSaveChanges(const std::string&) override { return Answer::Cancel; }
  std::optional<std::string> askOpenPath() override { return std::nullopt; }
  std::optional<std::string> askSavePath(const std::string&) override { return std::nullopt; }
  std::optional<NewSceneRequest> askNewScene() override { return std::nullopt; }
  void showError(const std::string& text) override { ADD_FAILURE() << text; }
};
