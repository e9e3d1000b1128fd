// TColorDialog: the system's colour dialog.
//
//   dialog->Color = current;
//   if (dialog->Execute()) use(dialog->Color);
//
// Execute returns false when the user cancels; a failure of the dialog itself
// raises an Exception. The sixteen custom colours the user mixed stay in
// CustomColors from one Execute to the next.
#pragma once

#include <windows.h>

#include <string>

#include "Classes.h"
#include "Graphics.h"

class TColorDialog : public TComponent {
public:
  using TComponent::TComponent;

  bool Execute();

  // Shown chosen at first; after Execute, the colour chosen (0x00BBGGRR).
  TColor Color = clBlack;
  COLORREF CustomColors[16] = {};
  // Empty: the system's choice of caption.
  std::string Title;
};
