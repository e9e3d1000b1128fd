// `tolp play`: a window on the desktop running a scene, to watch and draw in.
#pragma once

#include <cstdint>
#include <string>

#include "Commands.h"

// Shows the scene, zoom pixels a cell side; a default scene runs at the
// saver's default pace. Saves to output (when not empty) as the window
// closes. Throws ToolError for a scene that does not load, an output it
// cannot save to (found before the window opens), a display that does not
// open or a save that fails.
void play(const SceneSource& source, int32_t zoom, const std::string& output);
