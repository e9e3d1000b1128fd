// The editor's window: the menu, the scene on a TTolpCanvas in a scroll box,
// and the status bar. It translates menu commands, keys and the pointer into
// calls of the EditorSession, steps the scene while it runs, and shows the
// zoomed scene with one square of zoom x zoom pixels per cell.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ColorDialog.h"
#include "ColourChoice.h"
#include "ComCtrls.h"
#include "EditorCanvas.h"
#include "EditorSession.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "PalettePanel.h"
#include "RecoveryKeeper.h"
#include "SaverCommands.h"
#include "SceneEdits.h"
#include "SceneFrame.h"
#include "ScrollBox.h"
#include "SelectionEdits.h"
#include "SystemSaverLink.h"
#include "TolpCanvasAdapter.h"
#include "ToolBar.h"
#include "WindowClipboard.h"
#include "WindowPrompts.h"

class TGrainTypesForm;

class TEditorForm : public TForm {
public:
  explicit TEditorForm(TComponent* AOwner);
  ~TEditorForm() override;

  // Opens a file named on the command line or dropped on the window.
  void openFile(const std::string& path);
  // From now on a recovery copy of the unsaved scene goes to the store every
  // intervalMs and when a run starts (RecoveryKeeper.h).
  void keepRecoveryCopies(std::unique_ptr<RecoveryStore> store, uint32_t intervalMs);
  // Once the window shows, offers to restore the copies that editors which
  // ended without saving left in the store.
  void offerRecoveryOnceShown();

  void Dispatch(TMessage& Message) override;

  TMainMenu* mainMenu;
  TEditorToolBar* toolBar;
  TScrollBox* sceneBox;
  TSceneFrame* sceneFrame;  // in the scroll box, around the canvas
  TEditorCanvas* canvas;
  TStatusBar* statusBar;
  TPalettePanel* palette;

  // How the palette asks for a new colour: the system's colour dialog,
  // unless replaced.
  ColourQuestion chooseColour;

  EditorSession& session() { return *session_; }
  SelectionEdits& selection() { return *selection_; }
  bool running() const { return running_; }
  int zoom() const { return zoom_; }

private:
  // Menus (EditorMenus.cpp).
  void buildMenu();
  void buildRecentMenu();
  void refreshMenu();

  // Commands.
  void chooseTool(Tool tool);
  void changeTools(const std::function<void(ToolState&)>& change);
  void toggleRun();
  void singleStep();
  void setZoom(int zoom);
  void fitZoomToWindow();
  // Zooms by whole steps keeping the cell under the screen point where it
  // is (the middle of the view when the point lies outside it).
  void zoomAt(POINT screen, int steps);
  void zoomAtPointer(int steps);
  // Ctrl+wheel zooms, Alt+wheel widens the pen, Shift+Alt+wheel the eraser,
  // the wheel alone scrolls the scene; true when the message was taken.
  bool wheelGesture(const MSG& message);
  // The grain types and their rules, in a dialog; `type` chosen in it first.
  void showGrainTypes(int type);

  void idle(bool& done);
  void pointerDown(TMouseButton button, int x, int y);
  void pointerUp(int x, int y);
  void pointerMove(int x, int y);
  // What the editor shows over the scene (SelectionCommands.cpp): a line or
  // rectangle being dragged, the selection, a pasted copy.
  void drawOverlays(HDC dc);
  void updateStatus();
  // "x, y: foreground, background" of a cell; empty outside the scene.
  std::string cellText(int x, int y) const;
  std::string cellUnderPointerText() const;
  void sessionChanged();
  // The palette shows the scene's colours and rules and the tools' choice;
  // a refresh asked for while a command runs comes once it is done.
  void refreshPalette();
  void schedulePaletteRefresh();
  void changeColour(bool foreground, int index);
  void applyDpi(int dpi);
  void loadRecentFiles();
  void saveRecentFiles();
  void offerRecovery();
  // The status bar notes a recovery copy that could not be written.
  void showRecoveryNote();

  // Select, copy, paste, flips and stamps (SelectionCommands.cpp).
  void buildSelectionCommands(TMenuItem* edit);
  void refreshSelectionCommands();
  void selectionChanged();
  // Where a paste starts: the cell under the pointer, else the selection's
  // corner, else the first cell in view.
  CellPoint pasteCorner();
  // By Enter or the menu, or by the press of a button (which then draws nothing).
  void placePastedCopy(bool byPress);

  // Colours, scene settings and Resize (SceneCommands.cpp).
  void buildSceneMenu();
  void showColours();
  void showSceneSettings();
  void showResize();

  EditorTexts texts_;
  std::unique_ptr<TolpCanvasAdapter> scene_;
  std::unique_ptr<WindowPrompts> prompts_;
  std::unique_ptr<EditorSession> session_;
  std::unique_ptr<SceneEdits> sceneEdits_;
  SystemSaverLink saverLink_;
  std::unique_ptr<SaverCommands> saverCommands_;
  std::unique_ptr<WindowClipboard> clipboard_;
  std::unique_ptr<SelectionEdits> selection_;
  bool running_ = false;
  int zoom_ = 1;
  int dpi_ = 96;
  // The far end of a line or rectangle being dragged.
  std::optional<CellPoint> shapeEnd_;
  // The cell under the pointer, where the brush's outline shows.
  std::optional<CellPoint> brushAt_;
  int wheelLeftOver_ = 0;
  // Alt was held for the wheel: letting it go must not open the menu bar.
  bool altWheelUsed_ = false;
  bool paletteRefreshPending_ = false;

  DWORD lastStatusTime_ = 0;
  std::vector<std::string> recentShown_;

  // Menu items whose marks follow the state.
  std::vector<std::pair<Tool, TMenuItem*>> toolItems_;
  std::vector<TMenuItem*> grainTypeItems_;
  std::vector<TMenuItem*> backgroundItems_;
  std::vector<std::pair<uint32_t, TMenuItem*>> speedItems_;
  TMenuItem* shapesBackgroundItem_ = nullptr;
  TMenuItem* holeCycleItem_ = nullptr;
  TMenuItem* runItem_ = nullptr;
  TMenuItem* rewindItem_ = nullptr;
  TMenuItem* undoItem_ = nullptr;
  TMenuItem* redoItem_ = nullptr;
  TMenuItem* recentMenu_ = nullptr;
  // Enabled with a selection, with a pasted copy, or with either.
  std::vector<TMenuItem*> selectionItems_;
  std::vector<TMenuItem*> pastedCopyItems_;
  std::vector<TMenuItem*> eitherItems_;
  TGrainTypesForm* grainTypesForm_ = nullptr;  // while shown

  std::unique_ptr<RecoveryStore> recoveryStore_;
  std::unique_ptr<RecoveryKeeper> recovery_;
  TTimer* recoveryTimer_ = nullptr;
};
