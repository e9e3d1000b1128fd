// Shows a scene's grid in an X window with Xlib.
//
// Supported: TrueColor visuals of 32 bits a pixel (depth 24 or 32); the
// picture is put with the MIT shared-memory extension when the server has
// it and will attach our segment, with plain XPutImage otherwise. The rest
// of the window is kept black. A frame converts and puts only the cells that
// changed since the last one; new colours, a new size or zoom convert the
// whole picture again, and a moved or exposed picture is put whole. The window may be ours or anyone's (a
// saver daemon's, the root): only its size is followed, through the events the caller passes to windowResized
// and exposed.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "GridChanges.h"
#include "PictureFit.h"
#include "PictureScaler.h"
#include "PixelFormat.h"
#include "Tolpadmin.h"

// The window cannot be drawn in (gone, or a visual this view cannot fill).
struct DisplayError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class PictureView {
public:
  PictureView(Display* display, Window window);
  ~PictureView();
  PictureView(const PictureView&) = delete;
  PictureView& operator=(const PictureView&) = delete;

  Window window() const { return window_; }
  int32_t windowWidth() const { return windowWidth_; }
  int32_t windowHeight() const { return windowHeight_; }
  bool usesSharedMemory() const { return shm_; }

  // The window's new size, from a ConfigureNotify.
  void windowResized(int32_t width, int32_t height);
  // Part of the window was exposed: the next show repaints all of it.
  void exposed() { wholeWindowDirty_ = true; }

  // Draws the scene's grid into the picture rectangle (which must lie inside
  // the window) and blacks out whatever the picture left behind.
  void show(const TolpAdmin& scene, PictureRect picture);
  // A line of text in the picture's top-left corner (the frame rate), drawn
  // over the picture after each show; a new text first uncovers the old one.
  void showCaption(const std::string& text);

  // The picture last shown and its scaling, to map the pointer to cells.
  const PictureRect& picture() const { return picture_; }
  const PictureScaler& scaler() const { return scaler_; }

private:
  void makeImage(int32_t width, int32_t height);
  void makeSharedImage(int32_t width, int32_t height);
  void freeImage();
  // Puts a part of the picture (in picture pixels) from the image.
  void put(const PictureRect& part);
  // Shows again what lies under a rectangle of the window.
  void uncover(const PictureRect& area);

  Display* display_;
  Window window_;
  Visual* visual_ = nullptr;
  int depth_ = 0;
  GC gc_ = nullptr;
  unsigned long blackPixel_ = 0;
  unsigned long whitePixel_ = 0;
  XFontStruct* font_ = nullptr;  // of the caption
  std::string caption_;
  PictureRect captionBox_;  // in the window
  PixelFormat format_;
  ColourTable table_;
  PictureScaler scaler_;
  bool shmAvailable_ = false;
  bool shm_ = false;
  XShmSegmentInfo segment_{};
  XImage* image_ = nullptr;
  int32_t windowWidth_ = 0;
  int32_t windowHeight_ = 0;
  PictureRect picture_;
  int32_t gridWidth_ = 0;
  int32_t gridHeight_ = 0;
  bool wholeWindowDirty_ = true;
  GridChanges changes_;
  // What a request costs, in pixels put: its encoding, the server's set-up.
  static constexpr int64_t kPixelsARequestCosts = 2048;
  std::vector<PictureRect> parts_;  // of the frame being put
};
