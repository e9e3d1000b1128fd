// The New dialog: the grid's width and height in cells, and an empty scene
// or the default one. OK checks the size before the dialog closes.
#pragma once

#include "EditorTexts.h"
#include "Forms.h"
#include "NewScene.h"
#include "StdCtrls.h"

class TNewSceneForm : public TForm {
public:
  TNewSceneForm(TComponent* AOwner, const EditorTexts& texts, const NewSceneRequest& initial);

  // What the person asked for; valid after ShowModal returned mrOk.
  const NewSceneRequest& request() const { return request_; }

  TEdit* widthEdit;
  TEdit* heightEdit;
  TRadioButton* emptyChoice;
  TRadioButton* defaultChoice;
  TButton* okButton;
  TButton* cancelButton;

private:
  void okClick();

  const EditorTexts& texts_;
  NewSceneRequest request_;
};
