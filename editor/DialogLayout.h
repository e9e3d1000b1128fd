// Laying out the editor's dialogs: positions in pixels at 96 dots per inch.
#pragma once

#include <windows.h>

#include <string>

#include "Controls.h"
#include "EditorView.h"

// Puts the control on `parent` at `bounds` (left, top, width, height) scaled
// for `dpi`, with its caption.
template <class TControlClass>
TControlClass* place(TControlClass* control, TWinControl* parent, int dpi, RECT bounds,
                     const std::string& caption) {
  control->SetParent(parent);
  control->SetBounds(scaledForDpi(bounds.left, dpi), scaledForDpi(bounds.top, dpi),
                     scaledForDpi(bounds.right, dpi), scaledForDpi(bounds.bottom, dpi));
  control->SetCaption(caption);
  return control;
}
