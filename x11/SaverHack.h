// tolpsaver's state: the scene, its picture in the window, the pacing and
// the wandering. The frame loop drives it; nothing in it blocks.
#pragma once

#include <signal.h>

#include <memory>
#include <string>

#include "FrameLoop.h"
#include "HackOptions.h"
#include "PictureView.h"
#include "StandaloneScene.h"
#include "StepPacer.h"

class SaverHack final : public FrameClient {
public:
  // Picks the scene (a file of the list at random, else the default scene)
  // and fits it to the window. Ends when stop becomes non-zero (a signal).
  SaverHack(Display* display, Window window, const HackOptions& options, volatile sig_atomic_t& stop);

  void handleEvent(XEvent& event) override;
  int32_t runDue(uint32_t now) override;
  bool finished() const override { return stop_ != 0 || closed_; }

  // The file the scene came from; empty for the default scene.
  const std::string& sceneFile() const { return sceneFile_; }
  // Writes the scene back to its file when -save asks for it and a file was
  // loaded; false when the save failed (the old file is then left whole).
  bool saveIfAsked();

private:
  void pickScene();
  void fitToWindow();

  Display* display_;
  HackOptions options_;
  volatile sig_atomic_t& stop_;
  bool closed_ = false;
  PictureView view_;
  int32_t zoom_;
  std::unique_ptr<StandaloneScene> scene_;
  std::string sceneFile_;
  PictureRect picture_;
  StepPacer pacer_;
  bool shuffled_ = false;
  bool redraw_ = true;
  int64_t stepsLeft_ = -1;  // -1: no end
  uint32_t lastPlaced_;
  uint32_t lastFpsReport_;
};
