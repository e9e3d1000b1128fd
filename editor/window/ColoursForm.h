// The Colours dialog: the scene's sixteen foreground and sixteen background
// colours as swatches. A click on one opens the system's colour dialog; the
// colour chosen is an edit and shows on the scene at once.
#pragma once

#include <functional>
#include <optional>

#include "ColorDialog.h"
#include "ColourChoice.h"
#include "EditorTexts.h"
#include "Forms.h"
#include "SceneEdits.h"
#include "StdCtrls.h"

// A square of one colour, with its number on it.
class TColourSwatch : public TCustomControl {
public:
  TColourSwatch(TComponent* AOwner, int number, std::function<TColor()> colour)
      : TCustomControl(AOwner), number_(number), colour_(std::move(colour)) {}

  TNotifyEvent OnClick;

protected:
  void Paint() override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  int number_;
  std::function<TColor()> colour_;
};

class TColoursForm : public TForm {
public:
  TColoursForm(TComponent* AOwner, const EditorTexts& texts, SceneEdits& edits, const SceneCanvas& scene);

  // Asks for a colour, starting from `current`, under `title`; nothing when
  // cancelled. The system's colour dialog, unless replaced.
  ColourQuestion chooseColour;
  // Changes a colour as a click on its swatch does.
  void pick(bool foreground, int index);

  TColourSwatch* foregroundSwatches[16];
  TColourSwatch* backgroundSwatches[16];
  TButton* closeButton;

private:
  const EditorTexts& texts_;
  SceneEdits& edits_;
  const SceneCanvas& scene_;
  TColorDialog* dialog_;
};
