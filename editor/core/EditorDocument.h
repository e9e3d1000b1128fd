// The scene file being edited: its name and whether it has unsaved changes.
// Every state the scene passes through by an edit has its own number, so
// that undoing back to the state last saved shows no unsaved changes again.
#pragma once

#include <cstdint>
#include <string>

using SceneStateId = uint64_t;

class EditorTexts;

class EditorDocument {
public:
  // Empty while the scene has never been saved.
  const std::string& path() const { return path_; }
  bool dirty() const { return state_ != savedState_; }
  SceneStateId state() const { return state_; }

  // The file's name without its folder, or "Untitled".
  std::string displayName(const EditorTexts& texts) const;
  // "NAME - Tolp Editor", with a "*" before the name while there are unsaved changes.
  std::string caption(const EditorTexts& texts) const;

  // An edit: the scene is in a state of its own.
  void markChanged() { state_ = ++lastState_; }
  // Undo, redo or a rewind brought back an earlier state.
  void returnTo(SceneStateId state) { state_ = state; }
  // The scene now is the file at path (opened or just saved).
  void markSaved(const std::string& path);
  // A scene that no file holds yet.
  void reset();
  // A scene brought back unsaved, edited from the file at path (none: empty).
  void markRecovered(const std::string& path);

private:
  std::string path_;
  SceneStateId lastState_ = 0;
  SceneStateId state_ = 0;
  SceneStateId savedState_ = 0;
};
