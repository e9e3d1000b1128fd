// `tolp play` where there is no X display library to show it with.
#include "Play.h"

void play(const SceneSource&, int32_t, const std::string&) {
  throw ToolError("play: this build has no display (it needs X11, on Linux)");
}
