// The Resize dialog: the scene's new width and height in cells. OK checks the
// size as for a new scene before the dialog closes.
#pragma once

#include "EditorTexts.h"
#include "Forms.h"
#include "NewScene.h"
#include "StdCtrls.h"

class TResizeForm : public TForm {
public:
  TResizeForm(TComponent* AOwner, const EditorTexts& texts, SceneGrid current);

  // What the person asked for; valid after ShowModal returned mrOk.
  SceneGrid size() const { return size_; }

  TEdit* widthEdit;
  TEdit* heightEdit;
  TButton* okButton;
  TButton* cancelButton;

private:
  void okClick();

  const EditorTexts& texts_;
  SceneGrid size_;
};
