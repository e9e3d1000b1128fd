/*
 * Names the document for the title bar and marks which state is saved.
 */
#include "EditorDocument.h"

#include "EditorTexts.h"

std::string EditorDocument::displayName(const EditorTexts& texts) const {
  if (path_.empty()) return texts[TextId::Untitled];
  const size_t slash = path_.find_last_of("\\/");
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::string EditorDocument::caption(const EditorTexts& texts) const {
  return (dirty() ? "*" : "") + displayName(texts) + " - " + texts[TextId::AppName];
}

void EditorDocument::markSaved(const std::string& path) {
  path_ = path;
  savedState_ = state_;
}

void EditorDocument::reset() {
  path_.clear();
  // Takes a new number, so that no earlier state counts as saved.
  markChanged();
  savedState_ = state_;
}

void EditorDocument::markRecovered(const std::string& path) {
  path_ = path;
  // savedState_ stays behind, so the scene counts as unsaved.
  markChanged();
}
