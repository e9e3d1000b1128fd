// A scene held by the command-line tool: an engine and the grid it owns.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Tolpadmin.h"

// A failure the tool reports as one line naming the file and the problem (exit status 1).
struct ToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ToolScene final : public TolpOwner {
public:
  ToolScene();
  ToolScene(const ToolScene&) = delete;
  ToolScene& operator=(const ToolScene&) = delete;

  // The default scene exactly as the engine builds it for a fresh zeroed grid, in the saver's look.
  static std::unique_ptr<ToolScene> makeDefault(int32_t width, int32_t height);
  // Loads a version-3 or version-4 scene file; throws ToolError naming the file.
  static std::unique_ptr<ToolScene> load(const std::string& path);
  // Saves as version 4; throws ToolError naming the file.
  void save(const std::string& path);

  void setSize() override;

  TolpAdmin& admin() { return *admin_; }
  const TolpAdmin& admin() const { return *admin_; }
  int64_t cellCount() const { return static_cast<int64_t>(admin_->width) * admin_->height; }

private:
  std::vector<uint8_t> grid_;
  std::unique_ptr<TolpAdmin> admin_;
};

// The magic of a scene file ("TOLP3", "TOLP4"), or "" when unreadable.
std::string sceneMagic(const std::string& path);
