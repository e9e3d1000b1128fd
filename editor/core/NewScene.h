// New scenes: the sizes the editor accepts and the two kinds of scene.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "EditorTexts.h"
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

// A grid's width and height as typed into the New and Resize dialogs.
struct SceneSizeCheck {
  std::optional<SceneGrid> grid;  // newSceneGrid's, when both are good
  TextId field;                   // else the label of the field at fault,
  std::string problem;            // and a message that names it
};
SceneSizeCheck checkSceneSize(const std::string& width, const std::string& height, const EditorTexts& texts);

// Replaces the canvas's scene, stepping at the saver's default speed (so
// that a scene drawn here runs there as the default scene does). An empty scene
// has a wall along all four edges and its barrier does not open and close.
void buildNewScene(SceneCanvas& canvas, const NewSceneRequest& request);

// Empties every cell, removes every grain, and walls the edges again.
void clearToEmptyScene(SceneCanvas& canvas);
