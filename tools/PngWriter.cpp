/*
 * Encodes a scene as an 8-bit RGB PNG in memory, each cell enlarged to a square of scale by scale
 * pixels, and hands the whole picture to writeOutput once libpng has finished. A failure while
 * encoding therefore never reaches the output. libpng calls back into the small functions here:
 * one collects its bytes, the others keep its messages, and an error jumps back into writePng to
 * become a ToolError.
 */
#include <png.h>

#include <csetjmp>
#include <string>
#include <vector>

#include "ImageWriters.h"
#include "ToolFiles.h"

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

// What libpng had to say, kept for the tool's one line instead of printed.
struct PngMessages {
  std::string error, warning;
};

// libpng must not get control back after an error. The text is copied first because the jump
// abandons the stack frames it may live in.
[[noreturn]] void keepError(png_structp png, png_const_charp message) {
  static_cast<PngMessages*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void keepWarning(png_structp png, png_const_charp message) {
  auto* messages = static_cast<PngMessages*>(png_get_error_ptr(png));
  if (messages->warning.empty()) messages->warning = message;
}

}  // namespace

void writePng(const std::string& path, const TolpAdmin& scene, int32_t scale) {
  const std::string name = outputName(path);
  const int64_t pixelWidth = int64_t{scene.width} * scale, pixelHeight = int64_t{scene.height} * scale;
  // A row takes three bytes a pixel, so the width stops at 715827882 pixels; at scale 64 that is
  // 11184810 cells.
  if (pixelWidth > 0x7FFFFFFF / 3 || pixelHeight > 0x7FFFFFFF) throw ToolError(name + ": picture too large");
  PngMessages messages;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &messages, keepError, keepWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw ToolError(name + ": out of memory");
  }
  std::vector<uint8_t> bytes;
  // Both vectors exist before setjmp, so a jump back skips no destructor of theirs and the throw
  // below still frees them.
  std::vector<png_byte> row(static_cast<size_t>(pixelWidth) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    const std::string why =
        messages.warning.empty() ? messages.error : messages.error + " (" + messages.warning + ")";
    throw ToolError(name + ": cannot make the picture: " + why);
  }
  png_set_write_fn(png, &bytes, appendBytes, noFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(pixelWidth), static_cast<png_uint_32>(pixelHeight), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < scene.height; ++y) {
    const uint8_t* cells = scene.cells + static_cast<size_t>(y) * static_cast<size_t>(scene.width);
    png_byte* pixel = row.data();
    for (int32_t x = 0; x < scene.width; ++x) {
      const TColor colour = scene.colours[cells[x]];
      for (int32_t k = 0; k < scale; ++k) {
        *pixel++ = redOf(colour);
        *pixel++ = greenOf(colour);
        *pixel++ = blueOf(colour);
      }
    }
    // One expanded row serves all the pixel rows of its cells: 2 cells at scale 3 give 18 bytes,
    // written 3 times.
    for (int32_t k = 0; k < scale; ++k) png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  writeOutput(path, bytes);
}
