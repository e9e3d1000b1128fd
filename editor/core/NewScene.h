// New scenes: the sizes the editor accepts and the two kinds of scene.
#pragma once

#include <optional>
#include <string>

#include "SceneCanvas.h"
#include "TolpDefaults.h"

struct NewSceneRequest {
  int width = kDefaultSceneWidth;
  int height = kDefaultSceneHeight;
  bool defaultScene = false;  // else empty cells inside a wall border
};

struct SceneGrid {
  int width;
  int height;
  bool operator==(const SceneGrid& other) const { return width == other.width && height == other.height; }
};

// The grid made for a request of width x height cells: the width rounded
// down to a multiple of 4, as the canvas makes it. Nothing when a side is
// below 32 or above what a scene file holds (32767), or the grid would hold
// more cells than a grain position can name (2^24).
std::optional<SceneGrid> newSceneGrid(int width, int height);

// A whole number of cells typed by a person: digits, blanks around them.
std::optional<int> parseCellCount(const std::string& text);

// Replaces the canvas's scene. An empty scene has a wall along all four
// edges and its barrier does not open and close.
void buildNewScene(SceneCanvas& canvas, const NewSceneRequest& request);

// Empties every cell, removes every grain, and walls the edges again.
void clearToEmptyScene(SceneCanvas& canvas);
