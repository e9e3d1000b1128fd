// The Scene settings dialog: title, extra information, speed, hole cycle,
// the widths and pointer flag the file carries, the barrier row and the hole
// cycle's counters. OK checks every field (checkSceneSettings) and names the
// first bad one in a message; the dialog then stays open and nothing changes.
#pragma once

#include "EditorTexts.h"
#include "Forms.h"
#include "Memo.h"
#include "SceneSettings.h"
#include "StdCtrls.h"

class TSceneSettingsForm : public TForm {
public:
  // gridHeight: the scene's rows, which bound the barrier row.
  TSceneSettingsForm(TComponent* AOwner, const EditorTexts& texts, const SceneSettings& current,
                     int gridHeight);

  // What the person asked for; valid after ShowModal returned mrOk.
  const SceneSettings& settings() const { return settings_; }

  TEdit* titleEdit;
  TMemo* extraInfoEdit;
  TEdit* speedEdit;
  TCheckBox* holeCycleCheck;
  TEdit* penWidthEdit;
  TEdit* eraserWidthEdit;
  TCheckBox* userDrawingCheck;
  TEdit* barrierRowEdit;
  TEdit* holeTimerEdit;
  TEdit* holeCountdownEdit;
  TButton* okButton;
  TButton* cancelButton;

private:
  void okClick();

  const EditorTexts& texts_;
  SceneSettings current_;
  SceneSettings settings_;
  int gridHeight_;
};
