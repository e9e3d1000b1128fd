#include "Desktop.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "Settings.h"

HWND ParentHandle = nullptr;
TfrmDesktop* frmDesktop = nullptr;

namespace {

bool Previewing() { return ParentHandle != nullptr; }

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

  std::string fileList;
  int32_t width, height, speed;
  bool useThread;
  {
    TSettingsStore settings;
    FLoaded = settings.Read(SaverSettings::LoadFile);
    fileList = settings.Read(SaverSettings::FileName);
    FSaveFile = settings.Read(SaverSettings::SaveFile);
    width = settings.Read(SaverSettings::Width);
    height = settings.Read(SaverSettings::Height);
    speed = settings.Read(SaverSettings::Speed);
    FMoveRandom = settings.Read(SaverSettings::MoveRandom);
    // Seconds to milliseconds in 32 bits, wrapping as the stored form allows.
    FInterval = static_cast<int32_t>(static_cast<uint32_t>(settings.Read(SaverSettings::Interval)) * 1000u);
    useThread = settings.Read(SaverSettings::UseThread);
  }

  if (FLoaded) {
    const std::vector<std::string> names = SplitFileList(fileList);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    FFileName = names[static_cast<size_t>(std::rand()) % names.size()];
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

void TfrmDesktop::PlaceCanvas() {
  const int dx = Width() - TolpCanvas1->Width();
  const int dy = Height() - TolpCanvas1->Height();
  const int left = dx > 0 ? std::rand() % dx : 0;
  const int top = dy > 0 ? std::rand() % dy : 0;
  TolpCanvas1->SetLeft(left);
  TolpCanvas1->SetTop(top);
}

void TfrmDesktop::FormResize(TObject*) {
  if (TolpCanvas1->Width() > Width()) {
    if (FLoaded) TolpCanvas1->setAllowZoom(true);
    TolpCanvas1->SetLeft(0);
    TolpCanvas1->SetWidth(Width());
  } else {
    TolpCanvas1->SetLeft((Width() - TolpCanvas1->Width()) / 2);
  }
  if (TolpCanvas1->Height() > Height()) {
    if (FLoaded) TolpCanvas1->setAllowZoom(true);
    TolpCanvas1->SetTop(0);
    TolpCanvas1->SetHeight(Height());
  } else {
    TolpCanvas1->SetTop((Height() - TolpCanvas1->Height()) / 2);
  }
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

void TfrmDesktop::ApplicationIdle(TObject*, bool& Done) {
  TolpCanvas1->move1step();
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
    case WM_DESTROY:
      // The preview window's owner discarded it, and this window with it:
      // nothing else would ever end the program.
      if (Previewing()) Application->Terminate();
      break;
  }
  TForm::Dispatch(Message);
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
