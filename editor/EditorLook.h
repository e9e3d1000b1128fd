// What the editor's windows share: the font of the language and the
// display's scale.
#pragma once

#include <windows.h>

#include <string>

#include "Controls.h"
#include "EditorTexts.h"
#include "EditorView.h"
#include "Font.h"

// The dots per inch of the display the window is on.
int windowDpi(HWND window);

// A face that has the language's characters, 9 points at `dpi`.
void useEditorFont(TFont* font, Language language, int dpi);

// Puts a control on its parent with bounds given at 96 dots per inch
// (left, top, width, height), scaled for `dpi`, and sets its caption.
template <class TControlClass>
TControlClass* placeScaled(TControlClass* control, TWinControl* parent, int dpi, RECT bounds,
                           const std::string& caption) {
  control->SetParent(parent);
  control->SetBounds(scaledForDpi(bounds.left, dpi), scaledForDpi(bounds.top, dpi),
                     scaledForDpi(bounds.right, dpi), scaledForDpi(bounds.bottom, dpi));
  control->SetCaption(caption);
  return control;
}
