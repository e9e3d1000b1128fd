// `tolp play`: a window on the desktop running a scene, to watch and draw in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Commands.h"

// Shows the scene file input, or the default scene of size, zoom pixels a
// cell side; saves to output (when not empty) as the window closes. Throws
// ToolError for a scene that does not load, an output it cannot save to
// (found before the window opens), a display that does not open or a save
// that fails.
void play(const std::string& input, std::optional<GridSize> size, int32_t zoom, const std::string& output);
