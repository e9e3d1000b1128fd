// Answers the next open dialog of this thread in place of the user: a timer
// finds the dialog once it shows, types the names into its file name box and
// presses Open, or presses Cancel when there are no names.
#pragma once

#include <string>
#include <vector>

// Call right before the code that runs the dialog. Names as a user types
// them: "a.tolp", or "\"a.tolp\" \"b.tolp\"" for several.
void answerNextOpenDialog(const std::wstring& names);

// A folder in the temporary folder with empty files of the given names,
// removed with them at the end.
class FolderWithFiles {
public:
  FolderWithFiles(const std::string& name, const std::vector<std::string>& files);
  ~FolderWithFiles();
  FolderWithFiles(const FolderWithFiles&) = delete;
  FolderWithFiles& operator=(const FolderWithFiles&) = delete;

  // Full path, no "\\" at the end.
  const std::string& path() const { return path_; }

private:
  std::string path_;
  std::vector<std::string> files_;
};
