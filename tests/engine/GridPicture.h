// Test fixtures: an engine that owns a grid, built from and rendered to a
// picture of characters, one string per row:
//   '.' empty   '#' wall   'a'..'p' a grain of type 0..15 (added to the grain
//   list in reading order)   '0'..'9' 'A'..'F' a stationary foreground nibble
// Rendering shows foreground 0 as '.', 1 as '#', and t >= 2 as 'a' + t.
#pragma once

#include <string>
#include <vector>

#include "Tolpadmin.h"

struct TestEngine : TolpOwner {
  std::vector<uint8_t> grid;
  TolpAdmin admin{this};
  int setSizeCalls = 0;

  TestEngine() = default;
  TestEngine(int32_t width, int32_t height);
  explicit TestEngine(const std::vector<std::string>& rows);

  // Makes a fresh zeroed grid of the engine's width x height.
  void setSize() override;

  std::vector<std::string> picture() const;
  uint8_t& cell(int32_t x, int32_t y) { return grid[static_cast<size_t>(y) * admin.width + x]; }
  std::vector<uint32_t> grainList() const { return {admin.grains, admin.grains + admin.grainCount}; }
};

// Puts the shared step generator back to its start state.
void resetGenerator();

uint32_t entryOf(uint32_t type, uint32_t position);
