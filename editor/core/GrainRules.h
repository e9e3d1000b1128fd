// The rules grain types move by, as the editor shows and changes them: which
// rule template a type's move table equals, the sixteen rows of the
// grain-type panel, and the changes of a table (a template loaded, another
// type's table copied, one entry turned to the next direction). Every change
// is an edit of the session: undone, redone and saved with the scene.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "EditorTexts.h"
#include "SceneCanvas.h"

// The rule of a type whose table equals none of the templates.
constexpr int kOwnTable = -1;

using MoveTable = std::array<int, 256>;  // entry state * 16 + nibble

MoveTable moveTableOf(const SceneCanvas& canvas, int type);
// The rule template (0 to 4) the type's move table equals, or kOwnTable.
int ruleTemplateOf(const SceneCanvas& canvas, int type);
// The name of a rule template, or of an own table.
TextId ruleNameText(int ruleTemplate);

// Types 2 to 15 are grains; 0 (empty) and 1 (wall) are not edited as grains.
bool isGrainType(int type);

// The letter of a direction code (X stay, U up, L left, R right, D down);
// any other code moves nowhere and shows as X.
char directionLetter(int code);
// What a click makes of an entry: the next of stay, up, left, right, down
// (after down comes stay again), skipping the directions into a side that
// the neighbour state marks as occupied, as the canvas refuses them.
int nextDirection(int state, int code);

struct GrainTypeRow {
  int type;
  TColor colour;
  bool grain;
  std::string label;
  int ruleTemplate;      // or kOwnTable
  std::string ruleName;  // empty for the types that are no grains
};

// The panel's sixteen rows, type 0 first.
std::vector<GrainTypeRow> grainTypeRows(const SceneCanvas& canvas, const EditorTexts& texts);

class GrainRules {
public:
  GrainRules(EditorSession& session, SceneCanvas& canvas) : session_(session), canvas_(canvas) {}

  // Each answers whether the table changed. Nothing changes, and no edit is
  // made, for a type that is no grain, a type or template out of range, or
  // a change that would leave the table as it is.
  bool chooseTemplate(int type, int ruleTemplate);
  bool copyRules(int destination, int source);
  bool cycleMove(int type, int state, int nibble);

private:
  EditorSession& session_;
  SceneCanvas& canvas_;
};
