// Where the parts an edit changes lie in the bytes of a version-4 scene file:
// the grain list and the cells. The rest (header, colours, move tables and
// texts) comes before them. For code that compares two scenes cheaply, such
// as the editor's undo, without knowing the file's layout itself.
#pragma once

#include <cstddef>
#include <cstdint>

struct SceneFileSections {
  size_t grainsOffset = 0;  // grainCount entries of 4 bytes, little-endian
  size_t grainCount = 0;
  size_t cellsOffset = 0;  // cellCount bytes, up to the end of the scene
  size_t cellCount = 0;
};

// False for bytes that are no well-formed version-4 scene file.
bool findSceneSections(const uint8_t* data, size_t size, SceneFileSections& sections);
