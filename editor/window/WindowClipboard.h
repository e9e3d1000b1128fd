// The system's clipboard for the editor's copies: a scene file in a format
// registered for Tolp scenes ("Tolp Scene"), which every editor window reads
// back, and a picture of it (CF_DIB) for other programs.
#pragma once

#include <windows.h>

#include "SelectionEdits.h"

class WindowClipboard : public SceneClipboard {
public:
  explicit WindowClipboard(HWND owner) : owner_(owner) {}

  bool put(const SceneSnapshot& sceneFile) override;
  std::optional<SceneSnapshot> take() override;

  // The clipboard format of Tolp scenes.
  static UINT sceneFormat();

private:
  HWND owner_;
};

// A device-independent bitmap of the picture (24 bits, bottom row first),
// in memory for the clipboard; null when there is no memory.
HGLOBAL pictureForClipboard(const ClipPicture& picture);
