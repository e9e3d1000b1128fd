// Laying out the editor's dialogs: positions in pixels at 96 dots per inch.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "Controls.h"
#include "EditorTexts.h"
#include "Forms.h"
#include "NewScene.h"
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
// only the system menu, centred over the editor's window, the editor's font.
void makeEditorDialog(TForm* form, const std::string& caption, Language language, int dpi);

// Tab order in the order given.
void setTabOrder(std::initializer_list<TWinControl*> controls);

// Says what is wrong with a field, in a box under the dialog's caption,
// then gives the field the focus with its text selected, ready to be typed over.
void refuseField(TForm* form, TEdit* field, const std::string& problem);

// The grid a width and a height field ask for; when one is wrong, nothing,
// after refuseField named it.
std::optional<SceneGrid> gridFromFields(TForm* form, TEdit* width, TEdit* height, const EditorTexts& texts);

struct OkCancelButtons {
  TButton* ok;
  TButton* cancel;
};
// OK and Cancel side by side on `form`, the first at (left, top) at 96 dots
// per inch: OK is the default button and runs onOk; Cancel answers Escape
// and ends the dialog with mrCancel.
OkCancelButtons placeOkCancel(TForm* form, const EditorTexts& texts, int dpi, int left, int top,
                              std::function<void()> onOk);
