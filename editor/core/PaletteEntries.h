// What the palette beside the canvas shows: the wall and the grain types 2
// to 15 with their colour, number and rule, and which of them look alike: a
// type of the same colour as another cannot be told from it, and one of the
// colour of a background the scene uses vanishes on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EditorTexts.h"
#include "SceneCanvas.h"

struct PaletteEntry {
  int type;  // 1 the wall, 2 to 15 grain types
  TColor colour;
  std::string name;               // the wall's name, or the type's rule
  std::vector<int> lookAlikes;    // the other entries of the same colour
  std::vector<int> hidingPlaces;  // backgrounds in use of the same colour
};

// The backgrounds some cell of the scene has, one bit each (bit b for b).
uint16_t backgroundsInUse(const SceneCanvas& canvas);

// The wall first, then types 2 to 15.
std::vector<PaletteEntry> paletteEntries(const SceneCanvas& canvas, const EditorTexts& texts,
                                         uint16_t backgroundsInUse);

// The short mark of an entry that looks like another ("=14", "=wall") or
// like a background ("bg 0"); empty for one that does not.
std::string lookAlikeMark(const PaletteEntry& entry, const EditorTexts& texts);
// What the mark means, in a sentence or two; empty for an entry without one.
std::string lookAlikeNote(const PaletteEntry& entry, const EditorTexts& texts);
