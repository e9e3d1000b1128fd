// A scene held by the command-line tool: an engine and the grid it owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Tolpadmin.h"
#include "ToolFiles.h"

class ToolScene final : public TolpOwner {
public:
  ToolScene();
  ToolScene(const ToolScene&) = delete;
  ToolScene& operator=(const ToolScene&) = delete;

  // The default scene exactly as the engine builds it for a fresh zeroed grid, in the saver's look.
  static std::unique_ptr<ToolScene> makeDefault(int32_t width, int32_t height);
  // Loads a version-3 or version-4 scene file ("-": standard input), reading
  // it once; throws ToolError naming the file.
  static std::unique_ptr<ToolScene> load(const std::string& path);
  // Throws ToolError naming path unless the scene fits a scene file and path
  // can be written (requireWritableOutput); a command checks this before it
  // does its work.
  void requireSavable(const std::string& path) const;
  // Saves as version 4 ("-": standard output); throws ToolError naming the file.
  void save(const std::string& path) const;

  void setSize() override;

  TolpAdmin& admin() { return *admin_; }
  const TolpAdmin& admin() const { return *admin_; }
  int64_t cellCount() const { return static_cast<int64_t>(admin_->width) * admin_->height; }
  // The format version of the loaded file ('3' or '4'); '4' for a made scene.
  char version() const { return version_; }

private:
  void requireStorable(const std::string& path) const;

  std::vector<uint8_t> grid_;
  std::unique_ptr<TolpAdmin> admin_;
  char version_ = '4';
};
