// The scene file being edited: its name and whether it has unsaved changes.
#pragma once

#include <string>

class EditorTexts;

class EditorDocument {
public:
  // Empty while the scene has never been saved.
  const std::string& path() const { return path_; }
  bool dirty() const { return dirty_; }

  // The file's name without its folder, or "Untitled".
  std::string displayName(const EditorTexts& texts) const;
  // "NAME - Tolp Editor", with a "*" before the name while there are unsaved changes.
  std::string caption(const EditorTexts& texts) const;

  void markChanged() { dirty_ = true; }
  // The scene now is the file at path (opened or just saved).
  void markSaved(const std::string& path);
  // A scene that no file holds yet.
  void reset();
  // A scene brought back unsaved, edited from the file at path (none: empty).
  void markRecovered(const std::string& path);

private:
  std::string path_;
  bool dirty_ = false;
};
