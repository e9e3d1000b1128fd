// Laying out the editor's dialogs: positions in pixels at 96 dots per inch.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "Controls.h"
#include "EditorTexts.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "ViewScale.h"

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

// Makes `form` one of the editor's dialogs: the caption, a fixed frame with
// only the system menu, centred on the screen, the editor's font.
void makeEditorDialog(TForm* form, const std::string& caption, Language language, int dpi);

// Tab order in the order given.
void setTabOrder(std::initializer_list<TWinControl*> controls);

struct OkCancelButtons {
  TButton* ok;
  TButton* cancel;
};
// OK and Cancel side by side on `form`, the first at (left, top) at 96 dots
// per inch: OK is the default button and runs onOk; Cancel answers Escape
// and ends the dialog with mrCancel.
OkCancelButtons placeOkCancel(TForm* form, const EditorTexts& texts, int dpi, int left, int top,
                              std::function<void()> onOk);
