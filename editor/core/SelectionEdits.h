// Select, copy, cut, delete, paste and flip, and stamps (scene files pasted
// in, a selection saved as one). The Select tool marks a rectangle of cells;
// a paste floats over the scene, its top-left cell following the pointer,
// until it is placed (one edit) or dropped. Copies go to a SceneClipboard as
// scene files of the selection's size (SceneClip.h), so they paste into
// another editor window as well.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "EditorSession.h"
#include "EditorTexts.h"
#include "SceneClip.h"

class SceneClipboard {
public:
  virtual ~SceneClipboard() = default;
  // Puts a scene file there (and a picture of it for other programs); false
  // when the clipboard cannot be had.
  virtual bool put(const SceneSnapshot& sceneFile) = 0;
  // The scene file there, from any editor window; nothing when there is none.
  virtual std::optional<SceneSnapshot> take() = 0;
};

struct FloatingCopy {
  SceneClip clip;
  CellPoint topLeft;
  CellRect area() const { return clip.at(topLeft); }
};

class SelectionEdits {
public:
  SelectionEdits(EditorSession& session, SceneCanvas& canvas, EditorPrompts& prompts,
                 const EditorTexts& texts, SceneClipboard& clipboard)
      : session_(session), canvas_(canvas), prompts_(prompts), texts_(texts), clipboard_(clipboard) {}

  // The selected cells, always inside the grid; nothing when none are.
  const std::optional<CellRect>& selection() const { return selection_; }
  const std::optional<FloatingCopy>& floating() const { return floating_; }

  // The rectangle between two cells, both included, clipped to the grid.
  void select(CellPoint from, CellPoint to);
  // What a drag of the Select tool selects: the rectangle, or nothing for a
  // click that stayed on one cell.
  void selectDragged(CellPoint from, CellPoint to);
  void selectAll();
  // Drops a floating copy; without one, forgets the selection.
  void deselect();

  // Each answers whether it was done. Copy puts the selection on the
  // clipboard; Cut copies, then empties its cells as one edit; Delete
  // empties them (walls and grains go, backgrounds stay).
  bool copy();
  bool cut();
  bool deleteSelection();

  // A floating copy of the clipboard's scene, or of a scene file the person
  // picks (a stamp), with its top-left cell at `at`. A copy larger than the
  // scene is named in a message: what lies outside is left out when placed.
  bool paste(CellPoint at);
  bool pasteFromFile(CellPoint at);
  bool pasteSceneFile(const SceneSnapshot& file, CellPoint at);

  void moveFloating(CellPoint topLeft);
  void nudge(int dx, int dy);
  // Whether the floating copy lies wholly inside the grid where it is.
  bool floatingFits() const;
  // Puts the floating copy down as one edit; it becomes the selection.
  // False, with the copy still floating, when none of it lies in the grid.
  bool place();
  // The same for the press of a button: the canvas's pointer draws nothing
  // more until the button goes up (pointerReleased), so that the click that
  // places the copy does not draw with the tool too.
  bool pressToPlace();
  void pointerReleased();

  // Mirrors the floating copy, or else the selected cells in place (one edit).
  bool flip(bool horizontally);

  // Writes the selection as a scene file under a name the person picks.
  bool saveSelectionAs();

  // The scene changed under the selection (undo, open, resize): the
  // selection keeps to the grid.
  void sceneReplaced();

  // Called whenever the selection or the floating copy changed.
  std::function<void()> onChange;

private:
  // The selection as a scene file; empty without one.
  SceneSnapshot selectionFile();
  void startFloating(SceneClip clip, CellPoint at);
  // While a copy floats, and during the press that places it, the canvas's
  // pointer does not draw (EditorSession::holdPointer).
  void setFloating(std::optional<FloatingCopy> copy);
  void changed();

  EditorSession& session_;
  SceneCanvas& canvas_;
  EditorPrompts& prompts_;
  const EditorTexts& texts_;
  SceneClipboard& clipboard_;
  std::optional<CellRect> selection_;
  std::optional<FloatingCopy> floating_;
  bool placingPress_ = false;
};
