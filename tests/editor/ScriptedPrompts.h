// Answers an EditorSession's questions from a script and records what it was told.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "EditorSession.h"

// Questions without a scripted answer count as cancelled: Cancel for saving changes, no value for
// a path or a new scene.
struct ScriptedPrompts : EditorPrompts {
  // Answers and save paths are used up from the front, one per question, so a test that saves
  // twice must supply two. The open path and the new scene request stay and answer again each
  // time.
  std::deque<Answer> answers;
  std::deque<std::optional<std::string>> savePaths;
  std::optional<std::string> openPath;
  std::optional<NewSceneRequest> newScene;
  std::vector<std::string> questions;
  std::vector<std::string> errors;

  Answer askToSaveChanges(const std::string& name) override {
    questions.push_back(name);
    Answer a = answers.empty() ? Answer::Cancel : answers.front();
    if (!answers.empty()) answers.pop_front();
    return a;
  }
  std::optional<std::string> askOpenPath() override { return openPath; }
  std::optional<std::string> askSavePath(const std::string&) override {
    std::optional<std::string> p = savePaths.empty() ? std::nullopt : savePaths.front();
    if (!savePaths.empty()) savePaths.pop_front();
    return p;
  }
  std::optional<NewSceneRequest> askNewScene() override { return newScene; }
  void showError(const std::string& text) override { errors.push_back(text); }
};
