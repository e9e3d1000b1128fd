// What a scene starts from wherever one is made without a file: the saver's
// settings, the canvas, the tool, the editor, the Linux display and the
// gallery all take these.
#pragma once

#include <cstdint>

// The size of the default scene, in cells.
constexpr int32_t kDefaultSceneWidth = 240;
constexpr int32_t kDefaultSceneHeight = 260;

// Brush widths of the pointer: the pen (left button) and the eraser.
constexpr int32_t kDefaultPenWidth = 2;
constexpr int32_t kDefaultEraserWidth = 4;

// Least milliseconds between two steps of the default scene.
constexpr int32_t kDefaultSpeed = 20;

// Seconds between two moves of a wandering picture.
constexpr int32_t kDefaultWanderSeconds = 20;
