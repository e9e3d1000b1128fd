/*
 * Builds the editor's main window and connects its parts. The canvas sits in a frame inside a
 * scroll box; the session works on it through an adapter, and changes come back through onChange
 * callbacks that refresh the caption, menus, status bar and palette. Pointer events arrive in
 * pixels, are turned into cells and go to the session or the selection. The scene runs from the
 * application's idle handler, so stepping, input and painting share one thread. Palette refreshes
 * and the recovery offer are posted to the window and run later from Dispatch.
 */
#include "EditorForm.h"

// clang-format off
#include <windows.h>  // before the headers that build on it
#include <shellapi.h>
#include <windowsx.h>
// clang-format on

#include <algorithm>

#include "FontAndDpi.h"
#include "GrainTypesForm.h"
#include "Registry.h"
#include "TolpDefaults.h"
#include "ViewScale.h"

namespace {

const char kSettingsKey[] = "Software\\TolpScreenSaver";
// Messages the form posts to itself, numbered from WM_APP up, where the system's own messages do
// not reach.
constexpr UINT kRefreshPaletteMessage = WM_APP + 1;
constexpr UINT kOfferRecoveryMessage = WM_APP + 2;
const char kSettingsSection[] = "TolpEditor";
constexpr DWORD kStatusInterval = 250;  // ms between status updates while running

}  // namespace

// The order matters: the canvas exists before the adapter, the adapter and prompts before the
// session, and the session before the edit, saver and selection objects that refer to it.
TEditorForm::TEditorForm(TComponent* AOwner) : TForm(AOwner), texts_(languageOf(GetUserDefaultUILanguage())) {
  SetPosition(poDefault);
  SetColor(clBtnFace);
  mainMenu = new TMainMenu(this);

  toolBar = new TEditorToolBar(this);
  toolBar->SetParent(this);
  toolBar->SetAlign(alTop);
  statusBar = new TStatusBar(this);
  statusBar->SetParent(this);
  palette = new TPalettePanel(this, texts_);
  palette->SetParent(this);
  palette->SetAlign(alRight);
  chooseColour = colourDialogQuestion(new TColorDialog(this));
  sceneBox = new TScrollBox(this);
  sceneBox->SetParent(this);
  sceneBox->SetAlign(alClient);
  sceneBox->SetColor(TSceneFrame::kSurroundColour);
  sceneFrame = new TSceneFrame(sceneBox);
  sceneFrame->SetParent(sceneBox);
  canvas = new TEditorCanvas(sceneFrame);
  canvas->SetParent(sceneFrame);
  canvas->setAllowZoom(true);
  canvas->drawOverlays = [this](HDC dc) { drawOverlays(dc); };

  scene_ = std::make_unique<TolpCanvasAdapter>(canvas);
  prompts_ = std::make_unique<WindowPrompts>(texts_, Handle());
  session_ = std::make_unique<EditorSession>(*scene_, *prompts_, texts_);
  sceneEdits_ = std::make_unique<SceneEdits>(*session_, *scene_, texts_);
  saverCommands_ = std::make_unique<SaverCommands>(*session_, *prompts_, texts_, saverLink_);
  clipboard_ = std::make_unique<WindowClipboard>(Handle());
  selection_ = std::make_unique<SelectionEdits>(*session_, *scene_, *prompts_, texts_, *clipboard_);
  // The canvas still has the pixel size of the old grid here. 200 cells at zoom 4 are 800 pixels,
  // so a grid of the same size leaves zoom and scrolling alone, while one 300 cells wide is fitted
  // anew.
  scene_->onGridChanged = [this] {
    // A scene of another size is fitted to the window; undo keeps the view.
    if (canvas->Width() != canvas->getInnerWidth() * zoom_ ||
        canvas->Height() != canvas->getInnerHeight() * zoom_)
      fitZoomToWindow();
    selection_->sceneReplaced();
  };
  session_->onChange = [this] { sessionChanged(); };
  selection_->onChange = [this] { selectionChanged(); };
  palette->onChooseMaterial = [this](int type) {
    // Material 1 is the wall and has its own chooser; the other numbers go on as grain types.
    changeTools([type](ToolState& s) { s = type == 1 ? chooseWall(s) : chooseGrainType(s, type); });
  };
  palette->onChooseBackground = [this](int colour) {
    changeTools([colour](ToolState& s) { s = chooseBackground(s, colour); });
  };
  palette->onChangeColour = [this](bool foreground, int index) { changeColour(foreground, index); };
  palette->onEditRules = [this](int type) { showGrainTypes(type); };
  loadRecentFiles();

  canvas->SetOnMouseDown(
      [this](TObject*, TMouseButton button, TShiftState, int x, int y) { pointerDown(button, x, y); });
  canvas->SetOnMouseUp([this](TObject*, TMouseButton, TShiftState, int x, int y) { pointerUp(x, y); });
  canvas->SetOnMouseMove([this](TObject*, TShiftState, int x, int y) { pointerMove(x, y); });
  canvas->SetOnFPSChange([this](TObject*) { updateStatus(); });

  buildMenu();
  SetMenu(mainMenu);
  applyDpi(windowDpi(Handle()));
  DragAcceptFiles(Handle(), TRUE);

  Application->OnIdle = [this](TObject*, bool& done) { idle(done); };
  // Sees messages before they are dispatched. The first of the three that takes one ends the
  // search, and a handled message goes no further.
  Application->OnMessage = [this](MSG& message, bool& handled) {
    handled = wheelGesture(message) || mainMenu->IsShortCut(message) ||
              (grainTypesForm_ != nullptr && grainTypesForm_->undoKey(message));
  };
  // Without a brush position the repaint shows the scene with no outline left behind.
  canvas->onPointerLeave = [this] {
    brushAt_.reset();
    canvas->repaint();
  };
  // caNone keeps the window open when the person wants to keep the changes. The recovery keeper
  // hears of closing only once that is settled.
  OnClose = [this](TObject*, TCloseAction& action) {
    if (!session_->confirmDiscard())
      action = caNone;
    else if (recovery_)
      recovery_->closing();
  };

  // Comes after the callbacks are set, so that whatever the first scene reports reaches them.
  session_->newScene(NewSceneRequest{kDefaultSceneWidth, kDefaultSceneHeight, true});
  DoCreate();
}

// The callbacks capture this form, and Application outlives it. They are cleared before the
// members go, so that nothing torn down later calls into a form that is half gone. The timer stops
// first, because its tick uses recovery_.
TEditorForm::~TEditorForm() {
  if (recoveryTimer_ != nullptr) recoveryTimer_->SetEnabled(false);
  Application->OnIdle = nullptr;
  Application->OnMessage = nullptr;
  DoDestroy();
  session_->onChange = nullptr;
  selection_->onChange = nullptr;
  scene_->onGridChanged = nullptr;
  canvas->drawOverlays = nullptr;
  canvas->onPointerLeave = nullptr;
}

void TEditorForm::openFile(const std::string& path) {
  session_->open(path);
}

void TEditorForm::keepRecoveryCopies(std::unique_ptr<RecoveryStore> store, uint32_t intervalMs) {
  recovery_ = std::make_unique<RecoveryKeeper>(*session_, *store, intervalMs);
  // The keeper was given a reference to the store; moving the unique_ptr passes on ownership and
  // leaves the object where it is, so the reference holds.
  recoveryStore_ = std::move(store);
  // The keeper counts the interval; ticks a second apart let a copy that
  // came due during a drag follow soon after it.
  recoveryTimer_ = new TTimer(this);
  // An interval of 60000 ms gives ticks of 1000 ms, one of 400 ms ticks at 400.
  recoveryTimer_->SetInterval(std::min<uint32_t>(intervalMs, 1000));
  recoveryTimer_->SetOnTimer([this](TObject*) {
    recovery_->tick(GetTickCount64());
    showRecoveryNote();
  });
}

void TEditorForm::offerRecoveryOnceShown() {
  // Posted rather than called, so that the question comes up once the message loop runs.
  PostMessageW(Handle(), kOfferRecoveryMessage, 0, 0);
}

void TEditorForm::offerRecovery() {
  if (!recovery_) return;
  // The question is passed as a callable, so that asking is left to offerOrphans.
  recovery_->offerOrphans([this] { return prompts_->askToRestoreRecovery(); });
}

void TEditorForm::showRecoveryNote() {
  // Panel 5 follows the five whose widths applyDpi sets. An empty text takes an earlier note away.
  statusBar->SetPanelText(
      5, recovery_ && recovery_->writeFailed() ? texts_[TextId::StatusRecoveryNotWritten] : std::string());
}

// Runs in the constructor and again when the window moves to a display of another density. All
// sizes start from their 96 dpi values, so repeated changes add up no rounding.
void TEditorForm::applyDpi(int dpi) {
  dpi_ = dpi;
  useEditorFont(Font(), texts_.language(), dpi);
  sceneFrame->setLineWidth(scaledForDpi(1, dpi));
  statusBar->SetHeight(scaledForDpi(22, dpi));
  statusBar->SetPanelWidths({scaledForDpi(280, dpi), scaledForDpi(110, dpi), scaledForDpi(130, dpi),
                             scaledForDpi(80, dpi), scaledForDpi(130, dpi)});
  palette->applyDpi(dpi);
  toolBar->applyDpi(dpi);
  // Only before the window is first shown; afterwards its size is the person's or the one Windows
  // suggests. At 144 dpi, 900 x 700 becomes 1350 x 1050, which KeepWithin holds to the work area.
  if (!Visible()) {
    // At a high density the size it is made for may be more than the screen has.
    RECT placed{};
    GetWindowRect(Handle(), &placed);
    placed = KeepWithin(
        {placed.left, placed.top, placed.left + scaledForDpi(900, dpi), placed.top + scaledForDpi(700, dpi)},
        WorkAreaOf(Handle()));
    SetBounds(placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top);
  }
  AlignControls();
}

// --- commands ---

void TEditorForm::changeTools(const std::function<void(ToolState&)>& change) {
  // The change is made on a copy and handed over whole, so the session never sees a half-changed
  // state and setTools is the one way in.
  ToolState tools = session_->tools();
  change(tools);
  session_->setTools(tools);
}

void TEditorForm::chooseTool(Tool tool) {
  // The leading :: picks the free function; the member of the same name would hide it.
  changeTools([tool](ToolState& tools) { tools = ::chooseTool(tools, tool); });
}

void TEditorForm::toggleRun() {
  // Called while the scene is still as it was left, before the idle handler can take a step.
  if (!running_) session_->aboutToRun();
  running_ = !running_;
  if (running_ && recovery_) {
    recovery_->runStarting();
    showRecoveryNote();
  }
  refreshMenu();
  updateStatus();
}

void TEditorForm::singleStep() {
  if (running_) return;
  session_->aboutToRun();
  // A step now, whatever the pacing.
  const unsigned long interval = canvas->getSpeed();
  // The interval is put back right after the step, so a later run keeps its pace.
  canvas->setSpeed(0);
  canvas->move1step();
  canvas->setSpeed(interval);
  canvas->showOverlays();
  updateStatus();
}

// Does the layout even when the zoom stays the same: a new grid size or a new frame line width
// needs it too.
void TEditorForm::setZoom(int zoom) {
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  sceneFrame->fit(canvas, canvas->getInnerWidth() * zoom_, canvas->getInnerHeight() * zoom_);
  sceneBox->ContentChanged();
  canvas->Invalidate();
  updateStatus();
}

void TEditorForm::zoomAt(POINT screen, int steps) {
  const int zoom = std::clamp(zoom_ + steps, kMinZoom, kMaxZoom);
  // Also the way out for zero steps and at the limits: from zoom 16, two steps up are clamped to
  // 16 and nothing moves.
  if (zoom == zoom_) return;
  RECT view{};
  GetClientRect(sceneBox->Handle(), &view);
  POINT at = screen;
  ScreenToClient(sceneBox->Handle(), &at);
  // With the pointer outside the scene's view, the middle of the view is what stays in place.
  if (!PtInRect(&view, at)) at = {view.right / 2, view.bottom / 2};
  // The scroll box shows the frame, the canvas a border inside it: without
  // the borders, the view and the pointer count from the canvas's first cell.
  const int border = sceneFrame->border();
  // Worked out before setZoom, while the frame's position and zoom_ are still the old ones. With
  // border 1, the pointer at 101, the frame at 0 and zoom 2 to 4, the pointer is 100 pixels into
  // the scene, which become 200; scrolling by 100 keeps cell 50 under it.
  const int scrollX = scrollToKeepPoint(at.x - border, sceneFrame->Left(), zoom_, zoom,
                                        canvas->getInnerWidth(), view.right - 2 * border);
  const int scrollY = scrollToKeepPoint(at.y - border, sceneFrame->Top(), zoom_, zoom,
                                        canvas->getInnerHeight(), view.bottom - 2 * border);
  setZoom(zoom);
  // After setZoom, because the scroll range follows from the new size.
  sceneBox->ScrollTo(scrollX, scrollY);
}

void TEditorForm::zoomAtPointer(int steps) {
  POINT pointer{};
  GetCursorPos(&pointer);
  zoomAt(pointer, steps);
}

bool TEditorForm::wheelGesture(const MSG& message) {
  // Letting go of Alt would move the focus to the menu bar. After a turn of the wheel with Alt
  // held, that one release is swallowed.
  if ((message.message == WM_SYSKEYUP || message.message == WM_KEYUP) && message.wParam == VK_MENU &&
      altWheelUsed_) {
    altWheelUsed_ = false;
    return true;
  }
  // Wheel messages for other windows, such as an open dialog, are left to them.
  if (message.message != WM_MOUSEWHEEL || (message.hwnd != Handle() && !IsChild(Handle(), message.hwnd)))
    return false;
  const WORD keys = GET_KEYSTATE_WPARAM(message.wParam);
  const bool control = (keys & MK_CONTROL) != 0, shift = (keys & MK_SHIFT) != 0;
  // A wheel message carries the state of Ctrl and Shift but not of Alt.
  const bool alt = GetKeyState(VK_MENU) < 0;
  // True when neither or both are held. Both together, or Shift alone, go the usual way, as does a
  // message already meant for the scroll box.
  if (control == alt) {
    // The wheel alone scrolls the scene wherever the keyboard is.
    if (control || shift || message.hwnd == sceneBox->Handle()) return false;
    SendMessageW(sceneBox->Handle(), WM_MOUSEWHEEL, message.wParam, message.lParam);
    return true;
  }
  // Parts of a notch are saved up: two turns of 80 give no notch and then one, with 40 left over.
  const int notches = takeWheelNotches(wheelLeftOver_, GET_WHEEL_DELTA_WPARAM(message.wParam));
  if (control) {
    // The position is in screen pixels and signed, since a display left of the main one has
    // negative coordinates.
    zoomAt({GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)}, notches);
  } else {
    // Set even when no whole notch has come together, as the release of Alt has to be swallowed
    // then too.
    altWheelUsed_ = true;
    if (notches != 0) changeTools([&](ToolState& s) { (shift ? s.eraserWidth : s.penWidth) += notches; });
  }
  return true;
}

void TEditorForm::fitZoomToWindow() {
  RECT area{};
  GetClientRect(sceneBox->Handle(), &area);
  const int frame = 2 * sceneFrame->border();
  // The border takes its share on both sides. An area of 802 x 602 with border 1 leaves 800 x 600,
  // where a scene of 200 x 200 cells gets the smaller of 4 and 3.
  setZoom(
      fitZoom(canvas->getInnerWidth(), canvas->getInnerHeight(), area.right - frame, area.bottom - frame));
}

// --- stepping, pointer and status ---

// While running, a step (paced by the canvas) between messages; a short
// wait keeps the loop from taking a whole processor.
void TEditorForm::idle(bool& done) {
  if (!running_) {
    // Lets the application sleep until the next message; with `done` false it calls idle again.
    done = true;
    return;
  }
  if (session_->dragging()) session_->settleGrains();
  // A step shows a new picture of the scene, and the overlays go over it.
  const bool stepDue = canvas->timeToNextStep() == 0;
  canvas->move1step();
  if (stepDue) canvas->showOverlays();
  // The unsigned difference stays right when the tick count wraps around to 0.
  if (GetTickCount() - lastStatusTime_ >= kStatusInterval) updateStatus();
  done = false;
  // Returns after 1 ms at the latest, sooner when input arrives.
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
}

void TEditorForm::pointerDown(TMouseButton button, int x, int y) {
  // Turns x and y from canvas pixels into cells in place; everything below counts in cells.
  canvas->transXY(x, y);
  // A click puts a pasted copy down; the canvas draws nothing meanwhile.
  if (selection_->floating()) {
    if (button == mbLeft) placePastedCopy(true);
    return;
  }
  // Lines, rectangles and selections end where the button is let go, inside the window or not.
  if (!drawsWithCanvasPointer(session_->tools().tool)) SetCapture(canvas->Handle());
  session_->pointerDown(button == mbLeft, {x, y});
}

void TEditorForm::pointerUp(int x, int y) {
  canvas->transXY(x, y);
  selection_->pointerReleased();
  // Read before session_->pointerUp, which ends the drag.
  const bool selecting = session_->dragging() && session_->tools().tool == Tool::Select;
  const CellPoint start = session_->dragStart();
  session_->pointerUp({x, y});
  schedulePaletteRefresh();  // a stroke may have brought a background into use
  if (selecting) selection_->selectDragged(start, {x, y});
  // Set while a line or rectangle is dragged; clearing it and painting again removes the preview.
  if (shapeEnd_) {
    shapeEnd_.reset();
    canvas->repaint();
  }
  updateStatus();
}

void TEditorForm::pointerMove(int x, int y) {
  canvas->transXY(x, y);
  const Tool tool = session_->tools().tool;
  // Before the canvas draws at the new point.
  session_->pointerMoved({x, y});
  // Repaints on entering another cell, not on each pixel of movement within one.
  if (!brushAt_ || !(*brushAt_ == CellPoint{x, y})) {
    brushAt_ = CellPoint{x, y};
    // The scene again where the outline was; the canvas shows only the cells it changes.
    canvas->repaint();
  }
  // A floating copy comes first and follows the pointer whatever the tool is.
  if (selection_->floating()) {
    selection_->moveFloating({x, y});
  } else if (session_->dragging() && tool == Tool::Select) {
    selection_->select(session_->dragStart(), {x, y});
  } else if (session_->dragging() && (tool == Tool::Line || tool == Tool::Rectangle)) {
    shapeEnd_ = CellPoint{x, y};
    canvas->repaint();
  }
  statusBar->SetPanelText(0, cellText(x, y));
}

std::string TEditorForm::cellText(int x, int y) const {
  // A captured pointer can be outside the grid; the panel is then empty.
  if (x < 0 || y < 0 || x >= canvas->getInnerWidth() || y >= canvas->getInnerHeight()) return {};
  // The low and high four bits are shown as two numbers: a cell of 53 gives 5 and 3.
  const int cell = canvas->getPixel(x, y, DrawDirect);
  return texts_.format(TextId::StatusCell, {std::to_string(x), std::to_string(y), std::to_string(cell & 15),
                                            std::to_string(cell >> 4)});
}

// From where the pointer is now: after a new scene, a new zoom or a step,
// the cell under it is another, or holds something else.
std::string TEditorForm::cellUnderPointerText() const {
  POINT pointer{};
  // Empty as well when another window covers the canvas at that point.
  if (!GetCursorPos(&pointer) || WindowFromPoint(pointer) != canvas->Handle()) return {};
  ScreenToClient(canvas->Handle(), &pointer);
  int x = pointer.x, y = pointer.y;
  canvas->transXY(x, y);
  return cellText(x, y);
}

void TEditorForm::updateStatus() {
  // Taken on each update, so idle counts its interval from the latest one, whoever asked for it.
  lastStatusTime_ = GetTickCount();
  statusBar->SetPanelText(0, cellUnderPointerText());
  statusBar->SetPanelText(1, texts_.format(TextId::StatusGrains, {std::to_string(canvas->getTolpCount())}));
  statusBar->SetPanelText(2, running_ ? texts_.format(TextId::StatusFps, {std::to_string(canvas->getFPS())})
                             : session_->ranSinceEdit() ? std::string(texts_[TextId::StatusRanSinceEdit])
                                                        : std::string(texts_[TextId::StatusPaused]));
  statusBar->SetPanelText(3, texts_.format(TextId::StatusZoom, {std::to_string(zoom_)}));
  const ToolState& tools = session_->tools();
  statusBar->SetPanelText(4, texts_.format(TextId::StatusWidths, {std::to_string(tools.penWidth),
                                                                  std::to_string(tools.eraserWidth)}));
}

void TEditorForm::sessionChanged() {
  // Null until keepRecoveryCopies has been called, so the constructor's first changes pass by
  // here.
  if (recovery_) {
    recovery_->sessionChanged();
    showRecoveryNote();
  }
  SetCaption(session_->caption());
  canvas->repaint();  // the brush's outline follows the tools
  // Most changes leave the list as it is; comparing first spares the registry and the menu.
  if (session_->recentFiles().paths() != recentShown_) {
    saveRecentFiles();
    buildRecentMenu();
  }
  refreshMenu();
  updateStatus();
  schedulePaletteRefresh();
  if (grainTypesForm_ != nullptr) grainTypesForm_->refresh();
}

void TEditorForm::schedulePaletteRefresh() {
  if (paletteRefreshPending_) return;
  // Several changes in a row share one refresh. If posting fails the flag stays false, and the
  // next change tries again.
  paletteRefreshPending_ = PostMessageW(Handle(), kRefreshPaletteMessage, 0, 0) != FALSE;
}

void TEditorForm::refreshPalette() {
  // Cleared first, so that a change made during the refresh can post another.
  paletteRefreshPending_ = false;
  std::vector<TColor> backgrounds;
  for (int b = 0; b < 16; ++b) backgrounds.push_back(scene_->backgroundColour(b));
  palette->show(paletteEntries(*scene_, texts_, backgroundsInUse(*scene_)), backgrounds, session_->tools());
}

void TEditorForm::changeColour(bool foreground, int index) {
  askAndChangeColour(chooseColour, texts_, *sceneEdits_, *scene_, foreground, index);
}

// --- settings ---

void TEditorForm::loadRecentFiles() {
  try {
    TRegIniFile settings(kSettingsKey);
    std::vector<std::string> paths;
    // The entries count from Recent1; a missing one reads as an empty path.
    for (size_t i = 1; i <= RecentFiles::kMaxFiles; ++i)
      paths.push_back(settings.ReadString(kSettingsSection, "Recent" + std::to_string(i), ""));
    session_->setRecentFiles(paths);
  } catch (const ERegistryException&) {
    // Unreadable settings leave the list empty.
  }
}

void TEditorForm::saveRecentFiles() {
  try {
    TRegIniFile settings(kSettingsKey);
    const std::vector<std::string>& paths = session_->recentFiles().paths();
    // Writes the unused places too: with three paths, Recent4 and up are blanked, so older entries
    // do not come back.
    for (size_t i = 0; i < RecentFiles::kMaxFiles; ++i)
      settings.WriteString(kSettingsSection, "Recent" + std::to_string(i + 1),
                           i < paths.size() ? paths[i] : "");
  } catch (const ERegistryException&) {
    // The list is a convenience; the editor works on without it.
  }
}

// --- messages ---

void TEditorForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_DROPFILES: {
      auto drop = reinterpret_cast<HDROP>(Message.WParam);
      // The first call returns the length without the closing zero, hence the one added; the
      // second returns the characters copied, and resize cuts the zero off. Of several files
      // dropped, the first is opened.
      std::wstring path(DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
      path.resize(DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
      // The path is copied by now, so the drop's memory can go before the file is opened.
      DragFinish(drop);
      // The window the file was dragged from is still in front; any question about opening should
      // appear over it.
      SetForegroundWindow(Handle());
      if (!path.empty()) openFile(WideToUtf8(path));
      break;
    }
    case kRefreshPaletteMessage: refreshPalette(); break;
    case kOfferRecoveryMessage: offerRecovery(); break;
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(Message.LParam);
      // Both halves of WParam carry the same density. Fonts and panels are scaled first, then the
      // window takes the rectangle Windows suggests.
      applyDpi(HIWORD(Message.WParam));
      setZoom(zoom_);  // the frame's lines
      SetBounds(suggested->left, suggested->top, suggested->right - suggested->left,
                suggested->bottom - suggested->top);
      break;
    }
    default: TForm::Dispatch(Message); break;
  }
}
