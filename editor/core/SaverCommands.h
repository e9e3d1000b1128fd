// "Show in screen saver" and "Preview in saver": the scene, saved first when
// it needs it, put into the saver's list of scene files or shown by the saver
// alone. The saver's settings and program are reached through a SaverLink,
// so the commands run without a window in the tests.
#pragma once

#include <optional>
#include <string>

#include "EditorSession.h"
#include "EditorTexts.h"

class SaverLink {
public:
  virtual ~SaverLink() = default;
  // The saver's FileName list; nothing when the settings cannot be read.
  virtual std::optional<std::string> readFileList() = 0;
  // FileName := list and LoadFile on; false when the settings cannot be written.
  virtual bool writeFileList(const std::string& list) = 0;
  // The path made full, as the system would open it.
  virtual std::string fullPath(const std::string& path) = 0;
  // Whether two paths name the same file, compared as the system compares them.
  virtual bool samePath(const std::string& a, const std::string& b) = 0;
  // Starts the saver full screen showing this scene file alone; false when
  // it could not be started.
  virtual bool startPreview(const std::string& path) = 0;
};

class SaverCommands {
public:
  SaverCommands(EditorSession& session, EditorPrompts& prompts, const EditorTexts& texts, SaverLink& link)
      : session_(session), prompts_(prompts), texts_(texts), link_(link) {}

  // Adds the scene's file to the saver's list (once) and turns LoadFile on.
  // A list that is full or cannot hold the path is named in a message and
  // left as it was.
  bool showInSaver();
  // Starts the saver with the scene's file alone; the saver's settings stay
  // as stored and the saver does not write the scene back.
  bool previewInSaver();

private:
  // The full path of the scene's file, after saving the scene if it has
  // changes or no file; nothing when the save was cancelled or failed, or
  // the saver could not take the path (the person was told).
  std::optional<std::string> savedScenePath();
  // The full path, or nothing when the saver's list cannot hold it (told).
  std::optional<std::string> fittingPath(const std::string& path);
  // Adds the path to the saver's list, or only tries when not write; false
  // (told) when the list cannot take it or the settings fail.
  bool addToList(const std::string& path, bool write);

  EditorSession& session_;
  EditorPrompts& prompts_;
  const EditorTexts& texts_;
  SaverLink& link_;
};
