#include "PictureView.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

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
  if (XFontStruct* font = XQueryFont(display_, XGContextFromGC(gc_))) {
    captionAscent_ = font->ascent;
    XFreeFontInfo(nullptr, font, 1);
  }
  // Shared memory only works when the server runs on this machine; the
  // attach tells (see makeSharedImage).
  shmAvailable_ = XShmQueryExtension(display_) && std::getenv("TOLP_NO_SHM") == nullptr;
}

PictureView::~PictureView() {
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
  if (image_ == nullptr || image_->width != picture.width || image_->height != picture.height)
    makeImage(picture.width, picture.height);
  if (picture.width != picture_.width || picture.height != picture_.height || scene.width != gridWidth_ ||
      scene.height != gridHeight_) {
    scaler_.setSizes(scene.width, scene.height, picture.width, picture.height);
    gridWidth_ = scene.width;
    gridHeight_ = scene.height;
  }
  if (picture != picture_) wholeWindowDirty_ = true;
  picture_ = picture;
  table_.update(scene.colours, format_);
  scaler_.paint(scene.cells, table_, reinterpret_cast<uint32_t*>(image_->data),
                static_cast<size_t>(image_->bytes_per_line) / 4);

  if (wholeWindowDirty_) {
    XFillRectangle(display_, window_, gc_, 0, 0, static_cast<unsigned>(windowWidth_),
                   static_cast<unsigned>(windowHeight_));
    wholeWindowDirty_ = false;
  }
  const auto w = static_cast<unsigned>(picture.width);
  const auto h = static_cast<unsigned>(picture.height);
  if (shm_) {
    XShmPutImage(display_, window_, gc_, image_, 0, 0, picture.x, picture.y, w, h, False);
    // The server reads the pixels after the request: they may change only once it has.
    XSync(display_, False);
  } else {
    XPutImage(display_, window_, gc_, image_, 0, 0, picture.x, picture.y, w, h);
  }
}

void PictureView::showCaption(const std::string& text) {
  XSetForeground(display_, gc_, whitePixel_);
  XDrawImageString(display_, window_, gc_, picture_.x + 4, picture_.y + 4 + captionAscent_, text.c_str(),
                   static_cast<int>(text.size()));
  XSetForeground(display_, gc_, blackPixel_);
}
