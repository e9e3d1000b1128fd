// Pictures of a scene: a PNG still and an animated GIF whose palette is the
// scene's colour table, so that a frame is the cell grid itself. Both are
// made in memory and written out whole, replacing the target only once
// complete ("-": standard output).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tolpadmin.h"

// Writes the grid through its colour table, each cell scale x scale pixels.
void writePng(const std::string& path, const TolpAdmin& scene, int32_t scale);

class GifRecorder {
public:
  // Starts the animation; the frame delay is in hundredths of a second.
  GifRecorder(const std::string& path, const TolpAdmin& scene, int32_t scale, int32_t delayCentiseconds);
  ~GifRecorder();
  void addFrame(const TolpAdmin& scene);
  void finish();  // writes the file; throws ToolError when it cannot

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// RGB components of a colour 0x00BBGGRR.
inline uint8_t redOf(TColor c) {
  return static_cast<uint8_t>(c);
}
inline uint8_t greenOf(TColor c) {
  return static_cast<uint8_t>(c >> 8);
}
inline uint8_t blueOf(TColor c) {
  return static_cast<uint8_t>(c >> 16);
}
