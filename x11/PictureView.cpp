#include "PictureView.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Set by trapErrors' handler when the server refused a request.
bool requestFailed = false;

int recordError(Display*, XErrorEvent*) {
  requestFailed = true;
  return 0;
}

// Runs request and waits for the server's answer; false when it failed.
template <typename Request>
bool trapErrors(Display* display, Request request) {
  XSync(display, False);
  requestFailed = false;
  XErrorHandler previous = XSetErrorHandler(recordError);
  request();
  XSync(display, False);
  XSetErrorHandler(previous);
  return !requestFailed;
}

}  // namespace

PictureView::PictureView(Display* display, Window window) : display_(display), window_(window) {
  XWindowAttributes attributes{};
  if (!trapErrors(display_, [&] { XGetWindowAttributes(display_, window_, &attributes); }))
    throw DisplayError("no such window");
  visual_ = attributes.visual;
  depth_ = attributes.depth;
  windowWidth_ = attributes.width;
  windowHeight_ = attributes.height;
  if (visual_->c_class != TrueColor || (depth_ != 24 && depth_ != 32))
    throw DisplayError("the window's visual is not 24- or 32-bit TrueColor");
  format_.redMask = static_cast<uint32_t>(visual_->red_mask);
  format_.greenMask = static_cast<uint32_t>(visual_->green_mask);
  format_.blueMask = static_cast<uint32_t>(visual_->blue_mask);
  if (depth_ == 32) format_.opaqueBits = ~(format_.redMask | format_.greenMask | format_.blueMask);
  blackPixel_ = BlackPixelOfScreen(attributes.screen);
  whitePixel_ = WhitePixelOfScreen(attributes.screen);
  gc_ = XCreateGC(display_, window_, 0, nullptr);
  XSetForeground(display_, gc_, blackPixel_);
  XSetBackground(display_, gc_, blackPixel_);
  font_ = XQueryFont(display_, XGContextFromGC(gc_));
  // Shared memory only works when the server runs on this machine; the
  // attach tells (see makeSharedImage).
  shmAvailable_ = XShmQueryExtension(display_) && std::getenv("TOLP_NO_SHM") == nullptr;
}

PictureView::~PictureView() {
  if (font_ != nullptr) XFreeFontInfo(nullptr, font_, 1);
  freeImage();
  XFreeGC(display_, gc_);
}

void PictureView::windowResized(int32_t width, int32_t height) {
  if (width == windowWidth_ && height == windowHeight_) return;
  windowWidth_ = width;
  windowHeight_ = height;
  wholeWindowDirty_ = true;
}

void PictureView::freeImage() {
  if (image_ == nullptr) return;
  if (shm_) {
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    shmdt(segment_.shmaddr);
  }
  XDestroyImage(image_);  // frees the pixels too, unless they were shared
  image_ = nullptr;
  shm_ = false;
}

void PictureView::makeSharedImage(int32_t width, int32_t height) {
  segment_ = XShmSegmentInfo{};
  image_ = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &segment_,
                           static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (image_ == nullptr) return;
  segment_.shmid =
      shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * static_cast<size_t>(height),
             IPC_CREAT | 0600);
  void* memory = segment_.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(segment_.shmid, nullptr, 0);
  const bool attached = memory != reinterpret_cast<void*>(-1) && trapErrors(display_, [&] {
                          segment_.shmaddr = image_->data = static_cast<char*>(memory);
                          segment_.readOnly = False;
                          XShmAttach(display_, &segment_);
                        });
  // Marked for removal now, the segment goes when both sides have let go.
  if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (attached) {
    shm_ = true;
    return;
  }
  // A server on another machine: plain transfers from now on.
  if (memory != reinterpret_cast<void*>(-1)) shmdt(memory);
  image_->data = nullptr;
  XDestroyImage(image_);
  image_ = nullptr;
  shmAvailable_ = false;
}

void PictureView::makeImage(int32_t width, int32_t height) {
  freeImage();
  if (shmAvailable_) makeSharedImage(width, height);
  if (image_ == nullptr) {
    image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                          static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (image_ == nullptr) throw DisplayError("cannot make an image");
    image_->data = static_cast<char*>(std::malloc(static_cast<size_t>(image_->bytes_per_line) * height));
    if (image_->data == nullptr) {
      XDestroyImage(image_);
      image_ = nullptr;
      throw DisplayError("out of memory for the picture");
    }
  }
  if (image_->bits_per_pixel != 32) {
    freeImage();
    throw DisplayError("the window's visual does not keep 32 bits a pixel");
  }
  // The pixels are written as this machine's words; Xlib converts plain
  // transfers to the server's order, and shared memory means the same machine.
  const uint32_t probe = 1;
  image_->byte_order = *reinterpret_cast<const uint8_t*>(&probe) == 1 ? LSBFirst : MSBFirst;
}

void PictureView::show(const TolpAdmin& scene, PictureRect picture) {
  if (scene.cells == nullptr || picture.width <= 0 || picture.height <= 0) return;
  if (image_ == nullptr || image_->width != picture.width || image_->height != picture.height) {
    makeImage(picture.width, picture.height);
    changes_.redrawAll();
  }
  if (picture.width != picture_.width || picture.height != picture_.height || scene.width != gridWidth_ ||
      scene.height != gridHeight_) {
    scaler_.setSizes(scene.width, scene.height, picture.width, picture.height);
    gridWidth_ = scene.width;
    gridHeight_ = scene.height;
    changes_.redrawAll();
    // Merging costs the server a copy of the cells between, not a conversion
    // here: areas closer than a request's worth of pixels go out as one.
    const int64_t pixels = int64_t{picture.width} * picture.height;
    changes_.setMergeCells(std::max<int64_t>(1, kPixelsARequestCosts * scene.width * scene.height / pixels));
  }
  if (picture != picture_) wholeWindowDirty_ = true;
  picture_ = picture;
  if (table_.update(scene.colours, format_)) changes_.redrawAll();
  // Only what changed is converted: the image keeps the rest of the picture.
  auto* pixels = reinterpret_cast<uint32_t*>(image_->data);
  const size_t pixelsPerRow = static_cast<size_t>(image_->bytes_per_line) / 4;
  const std::vector<CellRect>& areas =
      changes_.collect(scene.cells, scene.width, scene.height, [&](const GridChanges::ChangedTile& tile) {
        scaler_.paint(scene.cells, table_, pixels, pixelsPerRow, tile);
      });
  if (changes_.wholeGrid()) scaler_.paint(scene.cells, table_, pixels, pixelsPerRow);
  // Put: each area in one request, unchanged cells between changed ones too.
  parts_.clear();
  for (const CellRect& area : areas) {
    const PictureRect part = scaler_.pixelsShowing(area);
    if (part.width > 0 && part.height > 0) parts_.push_back(part);  // else cells a shrunk picture leaves out
  }
  if (wholeWindowDirty_) {
    XFillRectangle(display_, window_, gc_, 0, 0, static_cast<unsigned>(windowWidth_),
                   static_cast<unsigned>(windowHeight_));
    wholeWindowDirty_ = false;
    parts_.assign(1, PictureRect{0, 0, picture.width, picture.height});
  }
  // No wait for the server to read shared pixels: a pixel changed before it
  // read them belongs to a cell that changed again, which the next frame
  // puts again, so the window always ends up showing the grid. Waiting cost
  // a round trip, a sleep and a wake-up each frame.
  for (const PictureRect& part : parts_) put(part);
}

void PictureView::put(const PictureRect& part) {
  const auto w = static_cast<unsigned>(part.width);
  const auto h = static_cast<unsigned>(part.height);
  if (shm_)
    XShmPutImage(display_, window_, gc_, image_, part.x, part.y, picture_.x + part.x, picture_.y + part.y, w,
                 h, False);
  else
    XPutImage(display_, window_, gc_, image_, part.x, part.y, picture_.x + part.x, picture_.y + part.y, w, h);
}

void PictureView::uncover(const PictureRect& area) {
  XFillRectangle(display_, window_, gc_, area.x, area.y, static_cast<unsigned>(area.width),
                 static_cast<unsigned>(area.height));
  if (image_ == nullptr) return;
  const int32_t left = std::max(area.x, picture_.x) - picture_.x;
  const int32_t top = std::max(area.y, picture_.y) - picture_.y;
  const int32_t right = std::min(area.x + area.width, picture_.x + picture_.width) - picture_.x;
  const int32_t bottom = std::min(area.y + area.height, picture_.y + picture_.height) - picture_.y;
  if (right <= left || bottom <= top) return;
  put(PictureRect{left, top, right - left, bottom - top});
}

void PictureView::showCaption(const std::string& text) {
  if (text != caption_ && captionBox_.width > 0) uncover(captionBox_);
  const int ascent = font_ != nullptr ? font_->ascent : 10;
  const int x = picture_.x + 4, baseline = picture_.y + 4 + ascent;
  const int length = static_cast<int>(text.size());
  XSetForeground(display_, gc_, whitePixel_);
  XDrawImageString(display_, window_, gc_, x, baseline, text.c_str(), length);
  XSetForeground(display_, gc_, blackPixel_);
  caption_ = text;
  // The box the text's background filled.
  const int width = font_ != nullptr ? XTextWidth(font_, text.c_str(), length) : 8 * length;
  captionBox_ = PictureRect{x, baseline - ascent, width, ascent + (font_ != nullptr ? font_->descent : 3)};
}
