// The programs' icons, drawn by the engine: an hourglass whose sand is real
// grains poured into the upper bulb and stepped until some have run through.
#pragma once

#include "IconImage.h"

enum class IconKind { Saver, Editor, Scene };

// One picture of `kind`, `size` pixels square.
IconImage drawIcon(IconKind kind, int32_t size);
