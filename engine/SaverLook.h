// The saver's look for the default scene: grey walls and white, grey, cyan
// and blue grains on black, with dark blue as background colour 1. The
// canvas lays it over the engine's default colour table when it is made, and
// the command-line tool does the same to its default scene, so that a scene
// made by either looks the same wherever it is shown.
#pragma once

#include <cstdint>

#include "Tolpadmin.h"

struct LookColour {
  enum Kind : uint8_t { Foreground, Background };
  Kind kind;
  int32_t index;  // 0..15
  TColor colour;  // 0x00BBGGRR
};

// In the order they are applied: the six foreground colours, then the
// background colour.
inline constexpr LookColour kSaverLook[] = {
    {LookColour::Foreground, 0, 0x000000},   // empty cells on background 0
    {LookColour::Foreground, 1, 0x808080},   // walls
    {LookColour::Foreground, 12, 0xFFFFFF},  // grain type 12
    {LookColour::Foreground, 13, 0x808080},  // grain type 13
    {LookColour::Foreground, 14, 0xFFFF00},  // grain type 14
    {LookColour::Foreground, 15, 0xFF0000},  // grain type 15
    {LookColour::Background, 1, 0xFF0000},   // empty cells on background 1
};

// Writes the look into a colour table. A foreground colour f of 1 to 15 is
// the column of entries 16 x b + f for every background b, so that a wall or
// grain keeps it on any background; foreground colour 0 is entry 0 alone,
// and background colour b is entry 16 x b alone.
void applySaverLook(TColor (&colours)[256]);
