// The "Grain types" dialog: the sixteen grain types with their colour and
// the rule each moves by, and for the chosen grain type (2 to 15) a rule
// template to load, another type's rules to copy, and the "Edit table"
// view (TMoveTableForm). Every change goes through GrainRules as an edit.
#pragma once

#include <functional>
#include <vector>

#include "ComboBox.h"
#include "Controls.h"
#include "EditorTexts.h"
#include "Forms.h"
#include "GrainRules.h"
#include "StdCtrls.h"

class TMoveTableForm;

// The list of the sixteen types, a row each: colour swatch, name, rule. A
// click on a grain type's row chooses it, and so do the arrow keys, Home and
// End; empty and wall are shown greyed and are not chosen.
class TGrainTypeList : public TCustomControl {
public:
  TGrainTypeList(TComponent* AOwner, int dpi);

  void setRows(std::vector<GrainTypeRow> rows);
  int selected() const { return selected_; }
  void select(int type);
  RECT rowBox(int type) const;
  int listHeight() const { return 16 * row_; }

  std::function<void()> onSelect;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;

private:
  std::vector<GrainTypeRow> rows_;
  int selected_ = ToolState::kFirstGrainType;
  int row_;
  int swatch_;
  int ruleLeft_;
};

class TGrainTypesForm : public TForm {
public:
  TGrainTypesForm(TComponent* AOwner, const EditorTexts& texts, EditorSession& session, SceneCanvas& scene);

  // Shows the rules again (they may have changed elsewhere, by undo).
  void refresh();
  // Ctrl+Z and Ctrl+Y undo and redo while the dialog is up (the editor's
  // menu waits behind it); true when the message was one of them.
  bool undoKey(const MSG& Message);

  TGrainTypeList* typeList;
  TLabel* ruleLabel;
  TComboBox* ruleChoice;
  TComboBox* copySource;
  TButton* copyButton;
  TButton* editTableButton;
  TButton* closeButton;

private:
  void chooseRule();
  void editTable();

  const EditorTexts& texts_;
  EditorSession& session_;
  SceneCanvas& scene_;
  GrainRules rules_;
  TMoveTableForm* tableForm_ = nullptr;
};
