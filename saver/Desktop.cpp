#include "Desktop.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "MonitorAreas.h"
#include "SettingsStore.h"
#include "TolpCellScale.h"

HWND ParentHandle = nullptr;
TfrmDesktop* frmDesktop = nullptr;

namespace {

bool Previewing() { return ParentHandle != nullptr; }

int randomNumber() { return std::rand(); }

// Every monitor's rectangle in screen coordinates; primary is the main one's index.
std::vector<TolpRect> systemMonitors(size_t& primary) {
  struct Found {
    std::vector<TolpRect> monitors;
    size_t primary = 0;
  } found;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
        auto* found = reinterpret_cast<Found*>(data);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (!GetMonitorInfoW(monitor, &info)) return TRUE;
        const RECT& r = info.rcMonitor;
        if (info.dwFlags & MONITORINFOF_PRIMARY) found->primary = found->monitors.size();
        found->monitors.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  primary = found.primary;
  return found.monitors;
}

}  // namespace

TfrmDesktop::TfrmDesktop(TComponent* AOwner) : TForm(AOwner) {
  InitializeComponents();
  DoCreate();
}

TfrmDesktop::~TfrmDesktop() { DoDestroy(); }

void TfrmDesktop::InitializeComponents() {
  SetBorderStyle(bsNone);
  SetBorderIcons({});
  SetFormStyle(fsStayOnTop);
  SetColor(clBlack);
  SetCaption("Desktop");
  SetCursor(crNo);
  SetPosition(poDefault);

  TolpCanvas1 = new TTolpCanvas(this);
  TolpCanvas1->SetParent(this);
  TolpCanvas1->SetBounds(0, 0, 281, 273);
  TolpCanvas1->setInnerWidth(280);
  TolpCanvas1->setInnerHeight(273);
  FCellScale = tolpCellScaleForDpi(Screen->PixelsPerInch());
  FCanvasWidth = TolpCanvas1->Width() * FCellScale;
  FCanvasHeight = TolpCanvas1->Height() * FCellScale;

  Timer1 = new TTimer(this);
  Timer1->SetEnabled(false);
  Timer1->SetOnTimer([this](TObject* Sender) { Timer1Timer(Sender); });

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
  OnResize = [this](TObject* Sender) { FormResize(Sender); };
  OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) { FormMouseMove(Sender, Shift, X, Y); };
  OnMouseDown = [this](TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    FormMouseDown(Sender, Button, Shift, X, Y);
  };
  OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  OnKeyPress = [this](TObject* Sender, wchar_t& Key) { FormKeyPress(Sender, Key); };
}

void TfrmDesktop::FormCreate(TObject*) {
  SetImeMode(imDisable);
  SetWindowState(wsMaximized);
  if (!Previewing()) {
    ShowCursor(FALSE);
    SetCapture(Handle());
  }
  FMouseX = -1;

  std::vector<std::string> sceneFiles;
  int32_t width, height, speed;
  bool loadFile, useThread;
  {
    TSettingsStore settings;
    loadFile = settings.Read(SaverSettings::LoadFile);
    sceneFiles = settings.ReadSceneFiles();
    FSaveFile = settings.Read(SaverSettings::SaveFile);
    width = settings.Read(SaverSettings::Width);
    height = settings.Read(SaverSettings::Height);
    speed = settings.Read(SaverSettings::Speed);
    FMoveRandom = settings.Read(SaverSettings::MoveRandom);
    // Seconds to milliseconds in 32 bits, wrapping as the stored form allows.
    FInterval = static_cast<int32_t>(static_cast<uint32_t>(settings.Read(SaverSettings::Interval)) * 1000u);
    useThread = settings.Read(SaverSettings::UseThread);
  }

  // FLoaded tells only whether a scene was loaded: a creation step that
  // fails before the load leaves the canvas's own default scene unzoomed.
  if (loadFile) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    FFileName = sceneFiles[static_cast<size_t>(std::rand()) % sceneFiles.size()];
    FLoaded = TolpCanvas1->load(FFileName);
  }
  if (!FLoaded) {
    // Never narrower than the grid the canvas makes of the size: a smaller
    // control (0 for an empty field in the dialog) would show nothing.
    const TTolpCanvas::GridSize grid = TTolpCanvas::gridSizeFor(width, height);
    TolpCanvas1->SetWidth(std::max(width, grid.width));
    TolpCanvas1->SetHeight(std::max(height, grid.height));
    TolpCanvas1->setSpeed(static_cast<unsigned long>(static_cast<uint32_t>(speed)));
  }
  // So far in cells; on screen each cell is FCellScale pixels a side.
  FCanvasWidth = TolpCanvas1->Width() * FCellScale;
  FCanvasHeight = TolpCanvas1->Height() * FCellScale;
  // The window may have its final size already; it gets no resize then.
  FitCanvasToWindow();
  PlaceCanvas();
  if (useThread)
    TolpCanvas1->setAutoMove(true);
  else
    Application->OnIdle = [this](TObject* Sender, bool& Done) { ApplicationIdle(Sender, Done); };
  if (FMoveRandom && !Previewing()) {
    Timer1->SetInterval(static_cast<unsigned>(FInterval));
    Timer1->SetEnabled(true);
  }
}

void TfrmDesktop::FormDestroy(TObject*) {
  Application->OnIdle = nullptr;
  if (!Previewing()) {
    ShowCursor(TRUE);
    ReleaseCapture();
  }
}

// A monitor at random, then a place at random on it: left first, then top,
// each modulo the room the monitor leaves. With one monitor that is the room
// the window leaves. An empty window has no room at all.
void TfrmDesktop::PlaceCanvas() {
  if (Width() <= 0 || Height() <= 0) {
    TolpCanvas1->SetLeft(0);
    TolpCanvas1->SetTop(0);
    FArea = kNoArea;
    return;
  }
  size_t primary = 0;
  const std::vector<TolpRect> areas = CanvasAreas(primary);
  FArea = PickArea(areas, primary, FCanvasWidth, FCanvasHeight, randomNumber);
  ShowCanvasAt(tolpPlaceAtRandom(FCanvasWidth, FCanvasHeight, areas[FArea], randomNumber));
}

// The monitors' parts this window covers, in its coordinates; a preview has
// one area, its whole window.
std::vector<TolpRect> TfrmDesktop::CanvasAreas(size_t& primary) {
  primary = 0;
  if (Previewing()) return {{0, 0, Width(), Height()}};
  std::vector<TolpRect> monitors = systemMonitors(primary);
  return MonitorAreas(monitors, primary, {Left(), Top(), Width(), Height()});
}

// A loaded scene is shown shrunk, a built one rebuilt at the new size. On a
// screen of many dots per inch the grid is stretched over the control, each
// cell a square of FCellScale pixels, so a built grid has as many cells as
// such squares fit.
void TfrmDesktop::ShowCanvasAt(const TolpFit& fit) {
  TolpRect bounds = fit.bounds;
  if (FCellScale > 1) {
    TolpCanvas1->setAllowZoom(true);
    if (!FLoaded) {
      const TTolpCanvas::GridSize grid =
          TTolpCanvas::gridSizeFor(bounds.width / FCellScale, bounds.height / FCellScale);
      if (TolpCanvas1->getInnerWidth() != grid.width) TolpCanvas1->setInnerWidth(grid.width);
      if (TolpCanvas1->getInnerHeight() != grid.height) TolpCanvas1->setInnerHeight(grid.height);
      bounds.width = std::min(bounds.width, grid.width * FCellScale);
      bounds.height = std::min(bounds.height, grid.height * FCellScale);
    }
  } else if (fit.shrunk && FLoaded) {
    TolpCanvas1->setAllowZoom(true);
  }
  TolpCanvas1->SetBounds(bounds.x, bounds.y, bounds.width, bounds.height);
}

void TfrmDesktop::FormResize(TObject*) { FitCanvasToWindow(); }

// Against the canvas's own size, not its present one: a window made empty
// and sized later (the preview's way) still gets the whole canvas. The
// canvas stays on the monitor it was placed on; the first time, it picks one
// as a placement does. An empty window has nothing to fit into yet.
void TfrmDesktop::FitCanvasToWindow() {
  if (Width() <= 0 || Height() <= 0) return;
  size_t primary = 0;
  const std::vector<TolpRect> areas = CanvasAreas(primary);
  if (FArea >= areas.size()) FArea = PickArea(areas, primary, FCanvasWidth, FCanvasHeight, randomNumber);
  ShowCanvasAt(tolpFitOnArea(FCanvasWidth, FCanvasHeight, areas[FArea]));
}

void TfrmDesktop::FormMouseMove(TObject*, TShiftState, int X, int Y) {
  if (FMouseX == -1) {
    FMouseX = X;
    FMouseY = Y;
  } else if (X != FMouseX || Y != FMouseY) {
    CloseSaver();
  }
}

void TfrmDesktop::FormMouseDown(TObject*, TMouseButton, TShiftState, int, int) { CloseSaver(); }

void TfrmDesktop::FormKeyDown(TObject*, WORD&, TShiftState) { CloseSaver(); }

void TfrmDesktop::FormKeyPress(TObject*, wchar_t&) { CloseSaver(); }

void TfrmDesktop::Timer1Timer(TObject*) {
  if (FMoveRandom) PlaceCanvas();
}

// move1step stays the judge of when a frame is taken; between two frames the
// thread sleeps until the next one is due, and the loop then calls again.
// Up to the last few milliseconds a message ends the wait; those last ones
// are a plain sleep, which ends closer to its time than a wait for messages
// (under Wine the latter goes through the server, late on a busy machine),
// unless the wait ended on a message.
void TfrmDesktop::ApplicationIdle(TObject*, bool& Done) {
  constexpr uint32_t kPlainSleepMs = 2;
  TolpCanvas1->move1step();
  const uint32_t dueIn = TolpCanvas1->timeToNextStep();
  bool messageCame = false;
  if (dueIn > kPlainSleepMs)
    messageCame = MsgWaitForMultipleObjectsEx(0, nullptr, std::min<uint32_t>(dueIn - kPlainSleepMs, INFINITE - 1),
                                              QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0;
  if (!messageCame) {
    const uint32_t left = TolpCanvas1->timeToNextStep();
    if (left > 0 && left <= kPlainSleepMs) Sleep(left);
  }
  Done = false;
}

void TfrmDesktop::CloseSaver() {
  if (Previewing()) return;
  Close();
}

// Every way of closing comes here: input, WM_CLOSE from the system, Alt+F4.
void TfrmDesktop::FormClose(TObject*, TCloseAction&) { SaveBack(); }

void TfrmDesktop::SaveBack() {
  if (!Previewing() && FSaveFile && FLoaded) TolpCanvas1->save(FFileName);
}

void TfrmDesktop::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SYSCOMMAND:
      WMSysCommand(Message);
      return;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      CloseSaver();
      break;
    case WM_ENDSESSION:
      // The session ends and takes the program with it, without a close.
      if (Message.WParam) SaveBack();
      break;
    case WM_GETMINMAXINFO:
      TForm::Dispatch(Message);
      if (!Previewing()) CoverEveryMonitor(*reinterpret_cast<MINMAXINFO*>(Message.LParam));
      return;
    case WM_DISPLAYCHANGE:
      // Monitors came or went: cover the new whole again.
      if (!Previewing() && WindowState() == wsMaximized) {
        ShowWindow(Handle(), SW_RESTORE);
        ShowWindow(Handle(), SW_SHOWMAXIMIZED);
      }
      break;
    case WM_DESTROY:
      // The preview window's owner discarded it, and this window with it:
      // nothing else would ever end the program.
      if (Previewing()) Application->Terminate();
      break;
  }
  TForm::Dispatch(Message);
}

// Maximised, the saver covers the whole virtual screen, every monitor, not
// only the one it is on.
void TfrmDesktop::CoverEveryMonitor(MINMAXINFO& limits) {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (width <= 0 || height <= 0) return;
  limits.ptMaxPosition = {left, top};
  limits.ptMaxSize = {width, height};
  limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, width);
  limits.ptMaxTrackSize.y = std::max<LONG>(limits.ptMaxTrackSize.y, height);
}

void TfrmDesktop::WMSysCommand(TMessage& Message) {
  if ((Message.WParam & 0xFFF0) == SC_SCREENSAVE) {
    Message.Result = 0;
    return;
  }
  TForm::Dispatch(Message);
}

void TfrmDesktop::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  if (Previewing()) {
    Params.WndParent = ParentHandle;
    Params.Style = (Params.Style & ~static_cast<DWORD>(WS_POPUP)) | WS_CHILD;
  }
}
