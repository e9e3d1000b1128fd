// `tolp play` where there is no X display library to show it with.
#include "Play.h"
#include "ToolScene.h"

void play(const std::string&, std::optional<GridSize>, int32_t, const std::string&) {
  throw ToolError("play: this build has no display (it needs X11, on Linux)");
}
