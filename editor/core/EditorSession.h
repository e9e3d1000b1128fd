// The editor without its window: the scene file, undo and redo, the tools
// and the file commands, driving a SceneCanvas and asking a person through
// EditorPrompts. The window only translates menus, keys and the pointer
// into these calls.
//
// Every edit (a stroke, a line, a rectangle, a pour, a clear, a change of
// speed or hole cycle, a new grid) records the scene as it was before it, as
// the bytes of a scene file the canvas encodes in memory.
// Running the scene is no edit: undo after running brings back the scene as
// it was before the last edit, and rewind the scene as it was before it
// first ran since the last edit (as an edit of its own, which undo takes
// back). An edit whose scene cannot be kept for undo (memory ran out) says
// so before it happens; an undo or redo that fails keeps its step.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "EditorDocument.h"
#include "EditorTexts.h"
#include "EditorTools.h"
#include "NewScene.h"
#include "RecentFiles.h"
#include "SceneCanvas.h"
#include "UndoStack.h"

class EditorPrompts {
public:
  enum class Answer : uint8_t { Yes, No, Cancel };

  virtual ~EditorPrompts() = default;
  virtual Answer askToSaveChanges(const std::string& name) = 0;
  // Nothing when the person cancels.
  virtual std::optional<std::string> askOpenPath() = 0;
  virtual std::optional<std::string> askSavePath(const std::string& suggested) = 0;
  virtual std::optional<NewSceneRequest> askNewScene() = 0;
  virtual void showError(const std::string& text) = 0;
};

class EditorSession {
public:
  EditorSession(SceneCanvas& canvas, EditorPrompts& prompts, const EditorTexts& texts,
                size_t undoBudget = UndoStack::kDefaultBudget);
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  const EditorDocument& document() const { return document_; }
  std::string caption() const { return document_.caption(texts_); }
  const UndoStack& undoStack() const { return undo_; }
  const RecentFiles& recentFiles() const { return recent_; }
  void setRecentFiles(const std::vector<std::string>& paths) { recent_.assign(paths); }

  // --- files; each answers whether it was done ---
  // Asks to save unsaved changes: true after Yes and a good save, or No.
  bool confirmDiscard();
  // After confirmDiscard, the New dialog, then the new scene.
  bool newScene();
  // A new scene without asking anything.
  void newScene(const NewSceneRequest& request);
  // After confirmDiscard, the open dialog, then the file.
  bool open();
  // After confirmDiscard, the file. A file that cannot be read is named in
  // a message and changes nothing.
  bool open(const std::string& path);
  // Into the scene's file, or as Save As when it has none. A failed save is
  // reported and leaves the old file as it was.
  bool save();
  bool saveAs();
  // A scene brought back after the editor ended with unsaved changes, in
  // place of the scene without asking: unsaved changes to the file at path
  // (none: Untitled). False, with nothing changed, when the canvas refuses it.
  bool restoreRecovered(const SceneSnapshot& scene, const std::string& path);

  // --- edits ---
  // Records the scene before an edit that is about to happen (the canvas's
  // own pointer drawing, which follows).
  void beginEdit();
  // One edit made now: records the scene, makes the change, then calls
  // onChange, so that what shows the scene shows it changed.
  void edit(const std::function<void()>& change);
  bool undo();
  bool redo();
  void clearScene();
  void removeAllGrains();
  void setSpeed(uint32_t milliseconds);
  void setHoleCycle(bool on);
  // The scene as the bytes of its file, with the widths and the pointer flag
  // the file carries; empty when it cannot be written.
  SceneSnapshot currentScene();
  // Puts a whole scene file in place of the scene, as one edit. False, with
  // nothing changed, when the canvas refuses the bytes.
  bool replaceScene(const SceneSnapshot& scene);
  // --- running ---
  // The scene is about to step (a run starts, or a single step): the first
  // time since the last edit, the scene is kept for rewind.
  void aboutToRun();
  bool ranSinceEdit() const { return ranSinceEdit_; }
  bool canRewind() const { return ranSinceEdit_ && !dragging_; }
  // Back to the scene as it was before it ran, as one edit; false when it
  // has not run since the last edit.
  bool rewind();

  // Whether the scene's file lets the pointer draw (the saver's pointer; the
  // editor's own tools decide what its pointer does).
  bool sceneUserDrawing() const { return sceneUserDrawing_; }

  // --- tools and the pointer (in cells) ---
  const ToolState& tools() const { return tools_; }
  void setTools(const ToolState& tools);
  // While held, the canvas's own pointer drawing stays off whatever the
  // tool: a click then belongs to the editor (it places a pasted copy).
  void holdPointer(bool held);
  void pointerDown(bool leftButton, CellPoint at);
  // The pointer moved during a drag, before the canvas draws at the new
  // point: the way there is filled (pourAlong).
  void pointerMoved(CellPoint at);
  void pointerUp(CellPoint at);
  // Pick chooses on the button's way down, for the menus to show; the
  // canvas's pointer takes the choice when the button goes up, so that the
  // click itself draws nothing.
  bool dragging() const { return dragging_; }
  // Where the drag began, and whether with the left button.
  CellPoint dragStart() const { return dragStart_; }
  bool dragWithLeftButton() const { return dragLeft_; }
  // Removes grains that drawing has covered; the window calls it before
  // each step while a drag goes on.
  void settleGrains();
  // Fills the region around the cell (FloodFill.h) as one edit; false, with
  // no edit, when the fill would change nothing.
  bool fill(CellPoint at, const FillPaint& paint);

  // Called whenever the caption, the undo state or the tools may have changed.
  std::function<void()> onChange;

private:
  bool load(const std::string& path);
  // Records the scene before an edit and marks the document changed.
  void recordEdit();
  // Puts the scene before an edit on the undo list; false when it cannot be
  // kept (no snapshot, or no memory).
  bool keepForUndo(SceneSnapshot before);
  void forgetRunStart();
  SceneSnapshot snapshot();
  bool restore(const SceneSnapshot& scene);
  // Undo or redo.
  bool travel(UndoDirection direction);
  bool saveTo(const std::string& path);
  // Runs write (a save of the scene) with the settings the file carries
  // rather than the tool's, and answers what it answered.
  template <typename Write>
  bool withFileSettings(Write write);
  // Takes the widths and the pointer flag of a scene just loaded.
  void adoptFileSettings();
  void applyTools();
  void changed();

  SceneCanvas& canvas_;
  EditorPrompts& prompts_;
  const EditorTexts& texts_;
  EditorDocument document_;
  UndoStack undo_;
  RecentFiles recent_;
  ToolState tools_;
  bool pointerHeld_ = false;
  bool dragging_ = false;
  bool dragLeft_ = true;
  CellPoint dragStart_{0, 0};
  CellPoint lastPoint_{0, 0};
  bool sceneUserDrawing_ = true;
  bool ranSinceEdit_ = false;
  SceneSnapshot runStart_;
  SceneStateId runStartState_ = 0;
};
