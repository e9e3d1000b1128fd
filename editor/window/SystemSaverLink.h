// The saver as the editor reaches it on Windows: its settings in the registry
// (the saver's own settings store) and its program, tolp.scr.
#pragma once

#include "SaverCommands.h"

class SystemSaverLink : public SaverLink {
public:
  std::optional<std::string> readFileList() override;
  bool writeFileList(const std::string& list) override;
  std::string fullPath(const std::string& path) override;
  bool samePath(const std::string& a, const std::string& b) override;
  bool startPreview(const std::string& path) override;
};

// tolp.scr in the folder of the running program, where the zip and the build
// put it; else in the system folder, where the installer puts it.
std::string saverProgram();
