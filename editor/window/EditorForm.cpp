#include "EditorForm.h"

// clang-format off
#include <windows.h>  // before the headers that build on it
#include <shellapi.h>
// clang-format on

#include <algorithm>

#include "FontAndDpi.h"
#include "GrainTypesForm.h"
#include "Registry.h"
#include "TolpDefaults.h"
#include "ViewScale.h"

namespace {

const char kSettingsKey[] = "Software\\TolpScreenSaver";
const char kSettingsSection[] = "TolpEditor";
constexpr DWORD kStatusInterval = 250;  // ms between status updates while running

}  // namespace

TEditorForm::TEditorForm(TComponent* AOwner) : TForm(AOwner), texts_(languageOf(GetUserDefaultUILanguage())) {
  SetPosition(poDefault);
  SetColor(clBtnFace);
  mainMenu = new TMainMenu(this);

  statusBar = new TStatusBar(this);
  statusBar->SetParent(this);
  sceneBox = new TScrollBox(this);
  sceneBox->SetParent(this);
  sceneBox->SetAlign(alClient);
  sceneBox->SetColor(TSceneFrame::kSurroundColour);
  sceneFrame = new TSceneFrame(sceneBox);
  sceneFrame->SetParent(sceneBox);
  canvas = new TTolpCanvas(sceneFrame);
  canvas->SetParent(sceneFrame);
  canvas->setAllowZoom(true);

  scene_ = std::make_unique<TolpCanvasAdapter>(canvas);
  prompts_ = std::make_unique<WindowPrompts>(texts_, Handle());
  session_ = std::make_unique<EditorSession>(*scene_, *prompts_, texts_);
  sceneEdits_ = std::make_unique<SceneEdits>(*session_, *scene_, texts_);
  saverCommands_ = std::make_unique<SaverCommands>(*session_, *prompts_, texts_, saverLink_);
  scene_->onGridChanged = [this] { fitZoomToWindow(); };
  session_->onChange = [this] { sessionChanged(); };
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
  Application->OnMessage = [this](MSG& message, bool& handled) {
    handled =
        mainMenu->IsShortCut(message) || (grainTypesForm_ != nullptr && grainTypesForm_->undoKey(message));
  };
  OnClose = [this](TObject*, TCloseAction& action) {
    if (!session_->confirmDiscard()) action = caNone;
  };

  session_->newScene(NewSceneRequest{kDefaultSceneWidth, kDefaultSceneHeight, true});
  DoCreate();
}

TEditorForm::~TEditorForm() {
  Application->OnIdle = nullptr;
  Application->OnMessage = nullptr;
  DoDestroy();
  session_->onChange = nullptr;
  scene_->onGridChanged = nullptr;
}

void TEditorForm::openFile(const std::string& path) {
  session_->open(path);
}

void TEditorForm::applyDpi(int dpi) {
  dpi_ = dpi;
  useEditorFont(Font(), texts_.language(), dpi);
  sceneFrame->setLineWidth(scaledForDpi(1, dpi));
  statusBar->SetHeight(scaledForDpi(22, dpi));
  statusBar->SetPanelWidths(
      {scaledForDpi(280, dpi), scaledForDpi(110, dpi), scaledForDpi(90, dpi), scaledForDpi(80, dpi)});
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
  ToolState tools = session_->tools();
  change(tools);
  session_->setTools(tools);
}

void TEditorForm::chooseTool(Tool tool) {
  changeTools([tool](ToolState& tools) { tools.tool = tool; });
}

void TEditorForm::toggleRun() {
  running_ = !running_;
  refreshMenu();
  updateStatus();
}

void TEditorForm::singleStep() {
  if (running_) return;
  // A step now, whatever the pacing.
  const unsigned long interval = canvas->getSpeed();
  canvas->setSpeed(0);
  canvas->move1step();
  canvas->setSpeed(interval);
  updateStatus();
}

void TEditorForm::setZoom(int zoom) {
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  sceneFrame->fit(canvas, canvas->getInnerWidth() * zoom_, canvas->getInnerHeight() * zoom_);
  sceneBox->ContentChanged();
  canvas->Invalidate();
  updateStatus();
}

void TEditorForm::fitZoomToWindow() {
  RECT area{};
  GetClientRect(sceneBox->Handle(), &area);
  const int frame = 2 * sceneFrame->border();
  setZoom(
      fitZoom(canvas->getInnerWidth(), canvas->getInnerHeight(), area.right - frame, area.bottom - frame));
}

// --- stepping, pointer and status ---

// While running, a step (paced by the canvas) between messages; a short
// wait keeps the loop from taking a whole processor.
void TEditorForm::idle(bool& done) {
  if (!running_) {
    done = true;
    return;
  }
  if (session_->dragging()) session_->settleGrains();
  canvas->move1step();
  if (GetTickCount() - lastStatusTime_ >= kStatusInterval) updateStatus();
  done = false;
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
}

void TEditorForm::pointerDown(TMouseButton button, int x, int y) {
  canvas->transXY(x, y);
  // Lines and rectangles end where the button is let go, inside the window or not.
  if (!drawsWithCanvasPointer(session_->tools().tool)) SetCapture(canvas->Handle());
  session_->pointerDown(button == mbLeft, {x, y});
}

void TEditorForm::pointerUp(int x, int y) {
  canvas->transXY(x, y);
  session_->pointerUp({x, y});
  updateStatus();
}

void TEditorForm::pointerMove(int x, int y) {
  canvas->transXY(x, y);
  const Tool tool = session_->tools().tool;
  if (session_->dragging() && (tool == Tool::Line || tool == Tool::Rectangle)) showShapePreview({x, y});
  statusBar->SetPanelText(0, cellText(x, y));
}

std::string TEditorForm::cellText(int x, int y) const {
  if (x < 0 || y < 0 || x >= canvas->getInnerWidth() || y >= canvas->getInnerHeight()) return {};
  const int cell = canvas->getPixel(x, y, DrawDirect);
  return texts_.format(TextId::StatusCell, {std::to_string(x), std::to_string(y), std::to_string(cell & 15),
                                            std::to_string(cell >> 4)});
}

// From where the pointer is now: after a new scene, a new zoom or a step,
// the cell under it is another, or holds something else.
std::string TEditorForm::cellUnderPointerText() const {
  POINT pointer{};
  if (!GetCursorPos(&pointer) || WindowFromPoint(pointer) != canvas->Handle()) return {};
  ScreenToClient(canvas->Handle(), &pointer);
  int x = pointer.x, y = pointer.y;
  canvas->transXY(x, y);
  return cellText(x, y);
}

void TEditorForm::showShapePreview(CellPoint to) {
  canvas->Paint();
  const CellPoint from = session_->dragStart();
  const ToolState& tools = session_->tools();
  const int width = session_->dragWithLeftButton() ? tools.penWidth : tools.eraserWidth;
  auto centre = [this](CellPoint p) { return POINT{p.x * zoom_ + zoom_ / 2, p.y * zoom_ + zoom_ / 2}; };
  std::vector<POINT> points{centre(from), centre(to)};
  if (tools.tool == Tool::Rectangle)
    points = {centre(from), centre({to.x, from.y}), centre(to), centre({from.x, to.y}), centre(from)};
  HDC dc = canvas->Canvas()->Handle();
  HPEN pen = CreatePen(PS_SOLID, std::max(1, width * zoom_), RGB(255, 255, 0));
  HGDIOBJ previous = SelectObject(dc, pen);
  Polyline(dc, points.data(), static_cast<int>(points.size()));
  SelectObject(dc, previous);
  DeleteObject(pen);
}

void TEditorForm::updateStatus() {
  lastStatusTime_ = GetTickCount();
  statusBar->SetPanelText(0, cellUnderPointerText());
  statusBar->SetPanelText(1, texts_.format(TextId::StatusGrains, {std::to_string(canvas->getTolpCount())}));
  statusBar->SetPanelText(2, running_ ? texts_.format(TextId::StatusFps, {std::to_string(canvas->getFPS())})
                                      : std::string(texts_[TextId::StatusPaused]));
  statusBar->SetPanelText(3, texts_.format(TextId::StatusZoom, {std::to_string(zoom_)}));
  const ToolState& tools = session_->tools();
  statusBar->SetPanelText(4, texts_.format(TextId::StatusWidths, {std::to_string(tools.penWidth),
                                                                  std::to_string(tools.eraserWidth)}));
}

void TEditorForm::sessionChanged() {
  SetCaption(session_->caption());
  if (session_->recentFiles().paths() != recentShown_) {
    saveRecentFiles();
    buildRecentMenu();
  }
  refreshMenu();
  updateStatus();
  if (grainTypesForm_ != nullptr) grainTypesForm_->refresh();
}

// --- settings ---

void TEditorForm::loadRecentFiles() {
  try {
    TRegIniFile settings(kSettingsKey);
    std::vector<std::string> paths;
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
      std::wstring path(DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
      path.resize(DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
      DragFinish(drop);
      SetForegroundWindow(Handle());
      if (!path.empty()) openFile(WideToUtf8(path));
      break;
    }
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(Message.LParam);
      applyDpi(HIWORD(Message.WParam));
      setZoom(zoom_);  // the frame's lines
      SetBounds(suggested->left, suggested->top, suggested->right - suggested->left,
                suggested->bottom - suggested->top);
      break;
    }
    default: TForm::Dispatch(Message); break;
  }
}
