/*
 * Encodes scenes as an animated GIF in memory with giflib and writes the file only at the end. The
 * constructor emits the header, palette and loop extension, each addFrame appends a whole picture,
 * and finish closes the stream and hands the bytes to writeOutput. Failures while encoding are
 * collected in ok and reported by finish, which must be called once, after the last frame.
 */
#include <gif_lib.h>

#include <vector>

#include "ImageWriters.h"
#include "ToolFiles.h"

namespace {

int appendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  // giflib compares the returned count with what it asked to write, so returning length reports
  // success.
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

}  // namespace

struct GifRecorder::Impl {
  std::string path;
  std::vector<uint8_t> bytes;
  GifFileType* gif = nullptr;
  int32_t scale;
  int32_t delay;
  bool ok = true;
  std::vector<GifByteType> line;

  Impl(const std::string& p, int32_t s, int32_t d) : path(p), scale(s), delay(d) {}
  void check(int result) { ok = ok && result == GIF_OK; }
};

GifRecorder::GifRecorder(const std::string& path, const TolpAdmin& scene, int32_t scale, int32_t delay)
    : impl_(std::make_unique<Impl>(path, scale, delay)) {
  // Widened before multiplying, so that a large scale cannot overflow: 240 cells at scale 300 make
  // 72000 pixels and are refused.
  const int64_t w = int64_t{scene.width} * scale, h = int64_t{scene.height} * scale;
  if (w > 65535 || h > 65535)
    throw ToolError(outputName(path) + ": picture too large for a GIF (65535 pixels at most)");
  int error = 0;
  impl_->gif = EGifOpen(&impl_->bytes, appendBytes, &error);
  if (impl_->gif == nullptr) throw ToolError(outputName(path) + ": " + GifErrorString(error));
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = {redOf(scene.colours[i]), greenOf(scene.colours[i]), blueOf(scene.colours[i])};
  ColorMapObject* map = GifMakeMapObject(256, colours);
  // Selects GIF89a, which the extensions need, and must precede the screen descriptor because the
  // version is written with it.
  EGifSetGifVersion(impl_->gif, true);
  impl_->check(EGifPutScreenDesc(impl_->gif, static_cast<int>(w), static_cast<int>(h), 8, 0, map));
  GifFreeMapObject(map);
  // Loop for ever.
  static const GifByteType kNetscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kLoop[] = {1, 0, 0};
  impl_->check(EGifPutExtensionLeader(impl_->gif, APPLICATION_EXT_FUNC_CODE));
  impl_->check(EGifPutExtensionBlock(impl_->gif, sizeof kNetscape, kNetscape));
  impl_->check(EGifPutExtensionBlock(impl_->gif, sizeof kLoop, kLoop));
  impl_->check(EGifPutExtensionTrailer(impl_->gif));
  impl_->line.resize(static_cast<size_t>(w));
}

GifRecorder::~GifRecorder() {
  if (impl_->gif != nullptr) EGifCloseFile(impl_->gif, nullptr);
}

void GifRecorder::addFrame(const TolpAdmin& scene) {
  GraphicsControlBlock control{};
  control.DelayTime = impl_->delay;
  // The zero left by the initialiser would make palette entry 0 transparent.
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  GifFileType* gif = impl_->gif;
  impl_->check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension));
  const int32_t scale = impl_->scale;
  // Without a map of its own the frame uses the palette taken in the constructor, so later colour
  // changes do not show. The scene must keep its first width, for which line was sized.
  impl_->check(EGifPutImageDesc(gif, 0, 0, scene.width * scale, scene.height * scale, false, nullptr));
  for (int32_t y = 0; y < scene.height && impl_->ok; ++y) {
    const uint8_t* cells = scene.cells + static_cast<size_t>(y) * static_cast<size_t>(scene.width);
    GifByteType* pixel = impl_->line.data();
    // At scale 3 the cells 5, 7 become 5 5 5 7 7 7, and the finished row is then written 3 times.
    for (int32_t x = 0; x < scene.width; ++x)
      for (int32_t k = 0; k < scale; ++k) *pixel++ = cells[x];
    for (int32_t k = 0; k < scale; ++k)
      impl_->check(EGifPutLine(gif, impl_->line.data(), static_cast<int>(impl_->line.size())));
  }
}

void GifRecorder::finish() {
  int error = 0;
  const int closed = EGifCloseFile(impl_->gif, &error);
  // Keeps the destructor from closing the stream a second time.
  impl_->gif = nullptr;
  if (!impl_->ok || closed != GIF_OK)
    throw ToolError(outputName(impl_->path) + ": cannot make the animation");
  writeOutput(impl_->path, impl_->bytes);
}
