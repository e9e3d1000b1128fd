// The editor's window: the menu, the scene on a TTolpCanvas in a scroll box,
// and the status bar. It translates menu commands, keys and the pointer into
// calls of the EditorSession, steps the scene while it runs, and shows the
// zoomed scene with one square of zoom x zoom pixels per cell.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ComCtrls.h"
#include "EditorSession.h"
#include "Forms.h"
#include "Menus.h"
#include "SaverCommands.h"
#include "SceneEdits.h"
#include "SceneFrame.h"
#include "ScrollBox.h"
#include "SystemSaverLink.h"
#include "TolpCanvasAdapter.h"
#include "Tolpcanvas.h"
#include "WindowPrompts.h"

class TGrainTypesForm;

class TEditorForm : public TForm {
public:
  explicit TEditorForm(TComponent* AOwner);
  ~TEditorForm() override;

  // Opens a file named on the command line or dropped on the window.
  void openFile(const std::string& path);

  void Dispatch(TMessage& Message) override;

  TMainMenu* mainMenu;
  TScrollBox* sceneBox;
  TSceneFrame* sceneFrame;  // in the scroll box, around the canvas
  TTolpCanvas* canvas;
  TStatusBar* statusBar;

  EditorSession& session() { return *session_; }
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
  // The grain types and their rules, in a dialog.
  void showGrainTypes();

  void idle(bool& done);
  void pointerDown(TMouseButton button, int x, int y);
  void pointerUp(int x, int y);
  void pointerMove(int x, int y);
  // The line or rectangle being dragged, drawn over the scene until let go.
  void showShapePreview(CellPoint to);
  void updateStatus();
  // "x, y: foreground, background" of a cell; empty outside the scene.
  std::string cellText(int x, int y) const;
  std::string cellUnderPointerText() const;
  void sessionChanged();
  void applyDpi(int dpi);
  void loadRecentFiles();
  void saveRecentFiles();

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
  bool running_ = false;
  int zoom_ = 1;
  int dpi_ = 96;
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
  TMenuItem* undoItem_ = nullptr;
  TMenuItem* redoItem_ = nullptr;
  TMenuItem* recentMenu_ = nullptr;
  TGrainTypesForm* grainTypesForm_ = nullptr;  // while shown
};
