/*
 * Carries scenes to and from the system clipboard in global memory blocks. put builds both blocks
 * before it opens the clipboard, so other programs are locked out only for the hand-over, and its
 * result tells of the scene alone. take copies the bytes out while the clipboard is still open.
 */
#include "WindowClipboard.h"

#include <cstring>

namespace {

// Another program may hold the clipboard for a moment.
bool openClipboard(HWND owner) {
  // Ten tries with 20 ms after each: the caller waits about 200 ms before it gets false.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(owner)) return true;
    Sleep(20);
  }
  return false;
}

HGLOBAL memoryWith(const void* data, size_t size) {
  // The clipboard takes only movable memory, hence the lock around the copy.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr) return nullptr;
  std::memcpy(GlobalLock(memory), data, size);
  GlobalUnlock(memory);
  return memory;
}

}  // namespace

UINT WindowClipboard::sceneFormat() {
  static const UINT format = RegisterClipboardFormatW(L"Tolp Scene");
  return format;
}

HGLOBAL pictureForClipboard(const ClipPicture& picture) {
  // Rows of a bitmap are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and gets 16.
  const size_t stride = (static_cast<size_t>(picture.width) * 3 + 3) & ~size_t{3};
  const size_t bytes = sizeof(BITMAPINFOHEADER) + stride * picture.height;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  if (memory == nullptr) return nullptr;
  auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(memory));
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = picture.width;
  header->biHeight = picture.height;
  header->biPlanes = 1;
  header->biBitCount = 24;
  header->biCompression = BI_RGB;
  header->biSizeImage = static_cast<DWORD>(stride * picture.height);
  auto* rows = reinterpret_cast<uint8_t*>(header + 1);
  for (int y = 0; y < picture.height; ++y) {
    // A positive biHeight means the bottom row comes first, so picture row 0 goes to the last row
    // in memory.
    uint8_t* out = rows + stride * (picture.height - 1 - y);
    for (int x = 0; x < picture.width; ++x) {
      const TColor c = picture.pixels[static_cast<size_t>(y) * picture.width + x];
      *out++ = static_cast<uint8_t>(c >> 16);  // blue
      *out++ = static_cast<uint8_t>(c >> 8);
      *out++ = static_cast<uint8_t>(c);
    }
  }
  GlobalUnlock(memory);
  return memory;
}

bool WindowClipboard::put(const SceneSnapshot& sceneFile) {
  HGLOBAL scene = memoryWith(sceneFile.data(), sceneFile.size());
  const std::optional<ClipPicture> picture = pictureOfSceneFile(sceneFile);
  HGLOBAL bitmap = picture ? pictureForClipboard(*picture) : nullptr;
  if (scene == nullptr || !openClipboard(owner_)) {
    if (scene != nullptr) GlobalFree(scene);
    if (bitmap != nullptr) GlobalFree(bitmap);
    return false;
  }
  // Emptying also makes owner_ the clipboard's owner, so it has to come before SetClipboardData.
  EmptyClipboard();
  const bool put = SetClipboardData(sceneFormat(), scene) != nullptr;
  // Once SetClipboardData succeeds the system owns the block; it is ours to free only after a
  // failure.
  if (!put) GlobalFree(scene);
  // The picture is for other programs; the scene is what counts.
  if (bitmap != nullptr && SetClipboardData(CF_DIB, bitmap) == nullptr) GlobalFree(bitmap);
  CloseClipboard();
  return put;
}

std::optional<SceneSnapshot> WindowClipboard::take() {
  if (!IsClipboardFormatAvailable(sceneFormat()) || !openClipboard(owner_)) return std::nullopt;
  std::optional<SceneSnapshot> scene;
  HANDLE memory = GetClipboardData(sceneFormat());
  const void* data = memory != nullptr ? GlobalLock(memory) : nullptr;
  if (data != nullptr) {
    // The block may be longer than what was put there; a scene file's
    // reader ignores what follows the scene.
    const auto* bytes = static_cast<const uint8_t*>(data);
    // A copy, because the block belongs to the clipboard and may not be used after CloseClipboard.
    scene = SceneSnapshot(bytes, bytes + GlobalSize(memory));
    GlobalUnlock(memory);
  }
  CloseClipboard();
  return scene;
}
