// Test fixtures: a standalone scene (an engine that owns its grid), built
// from and rendered to a picture of characters, one string per row:
//   '.' empty   '#' wall   'a'..'p' a grain of type 0..15 (added to the grain
//   list in reading order)   '0'..'9' 'A'..'F' a stationary foreground nibble
// Rendering shows foreground 0 as '.', 1 as '#', and t >= 2 as 'a' + t.
#pragma once

#include <string>
#include <vector>

#include "StandaloneScene.h"
#include "Tolpadmin.h"

struct TestEngine : StandaloneScene {
  int setSizeCalls = 0;

  TestEngine() = default;
  TestEngine(int32_t width, int32_t height);
  explicit TestEngine(const std::vector<std::string>& rows);

  // Makes a fresh zeroed grid of the engine's width x height, and counts.
  void setSize() override;

  std::vector<std::string> picture() const;
  uint8_t& cell(int32_t x, int32_t y) { return admin.cells[static_cast<size_t>(y) * admin.width + x]; }
  // Every cell, to change in place.
  struct Cells {
    uint8_t* first;
    uint8_t* last;
    uint8_t* begin() const { return first; }
    uint8_t* end() const { return last; }
  };
  Cells cells() { return {admin.cells, admin.cells + grid().size()}; }
  std::vector<uint32_t> grainList() const { return {admin.grains, admin.grains + admin.grainCount}; }
};

// Puts the shared step generator back to its start state.
void resetGenerator();

uint32_t entryOf(uint32_t type, uint32_t position);
