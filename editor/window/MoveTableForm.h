// The "Edit table" view of one grain type: its move table as a 16 x 16 grid
// of direction letters, a row per neighbour state, drawn at its left as a
// small picture of the grain with its occupied sides dark, and a column per
// random number. A click with the left button turns a cell to the next
// direction the state allows (GrainRules::cycleMove), as an edit.
#pragma once

#include <functional>

#include "Controls.h"
#include "EditorTexts.h"
#include "Forms.h"
#include "GrainRules.h"
#include "StdCtrls.h"

class TMoveTableGrid : public TCustomControl {
public:
  TMoveTableGrid(TComponent* AOwner, GrainRules& rules, const SceneCanvas& scene, int type, int dpi);

  // The size the grid needs.
  int gridWidth() const { return picture_ + 16 * cell_; }
  int gridHeight() const { return cell_ + 16 * cell_; }
  // Where the cell of a state and a random number is drawn.
  RECT cellBox(int state, int nibble) const;

  // After a click changed the table.
  std::function<void()> onTableChanged;

  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;

private:
  void paintStatePicture(HDC dc, int state);

  GrainRules& rules_;
  const SceneCanvas& scene_;
  int type_;
  int cell_;     // side of a cell
  int picture_;  // width of the column of state pictures
};

class TMoveTableForm : public TForm {
public:
  TMoveTableForm(TComponent* AOwner, const EditorTexts& texts, GrainRules& rules, const SceneCanvas& scene,
                 int type);

  // Shows the table again (it may have changed elsewhere, by undo).
  void refresh() { grid->Invalidate(); }

  TMoveTableGrid* grid;
  TButton* closeButton;
};
