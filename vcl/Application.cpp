#include <climits>

#include "Dialogs.h"
#include "Forms.h"
#include "HiddenWindow.h"
#include "SysUtils.h"
#include "Thread.h"

namespace {
TApplication theApplication(nullptr);
TScreen theScreen(nullptr);

const wchar_t kWindowClass[] = L"TApplication";

std::string programName() {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path, length);
  size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return WideToUtf8(name);
}

// Removes the next message, leaving those numbered Skip (none when 0).
bool peekMessage(MSG& Msg, UINT Skip) {
  if (Skip == 0) return PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE) != FALSE;
  return PeekMessageW(&Msg, nullptr, 0, Skip - 1, PM_REMOVE) ||
         PeekMessageW(&Msg, nullptr, Skip + 1, UINT_MAX, PM_REMOVE);
}
}  // namespace

TApplication* Application = &theApplication;
TScreen* Screen = &theScreen;

int TScreen::PixelsPerInch() const {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
  if (FHandle != nullptr) DestroyWindow(FHandle);
}

void TApplication::Initialize() {
  Handle();
}

HWND TApplication::Handle() {
  if (FHandle != nullptr) return FHandle;
  RegisterHiddenWindowClass(kWindowClass, WndProc, ProgramIcon());
  FHandle = CreateWindowExW(0, kWindowClass, Utf8ToWide(Title()).c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 0, 0,
                            nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (FHandle == nullptr) RaiseLastOSError();
  return FHandle;
}

LRESULT CALLBACK TApplication::WndProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
  return DefWindowProcW(Window, Msg, WParam, LParam);
}

std::string TApplication::Title() const {
  return FTitle.empty() ? programName() : FTitle;
}

void TApplication::SetTitle(const std::string& Value) {
  FTitle = Value;
  if (FHandle != nullptr) SetWindowTextW(FHandle, Utf8ToWide(Title()).c_str());
}

void TApplication::Run() {
  // A quit posted before Run is still in the queue and ends it.
  FTerminated = false;
  if (FMainForm != nullptr && ShowMainForm) FMainForm->Show();
  do {
    try {
      HandleMessage();
    } catch (...) {
      HandleException(this);
    }
  } while (!FTerminated);
}

void TApplication::HandleMessage() {
  // Without an idle event, a look into the queue and then a wait come down
  // to one wait that takes the next message itself (under Wine, two round
  // trips to its server on every wake-up instead of three).
  MSG Msg;
  if (!OnIdle)
    WaitAndDispatch();
  else if (!ProcessMessage(Msg))
    Idle();
}

void TApplication::ProcessMessages() {
  // Synchronize requests are not run each time they come: a worker asks
  // again as soon as it is answered and would keep this loop, which ends on
  // an empty queue, going for ever.
  MSG Msg;
  UINT Skip = 0;
  while (ProcessMessage(Msg, Skip)) {
    if (Msg.message == SynchronizeMessage) Skip = SynchronizeMessage;
  }
  if (Skip == 0) return;
  // The wake-ups left behind go, and the requests they stand for run now,
  // once: a request made from here on posts a message of its own.
  while (PeekMessageW(&Msg, nullptr, SynchronizeMessage, SynchronizeMessage, PM_REMOVE)) {
    if (Msg.message == WM_QUIT) FTerminated = true;  // a filter never holds it back
  }
  CheckSynchronize();
}

bool TApplication::ProcessMessage(MSG& Msg, UINT Skip) {
  if (!peekMessage(Msg, Skip)) return false;
  DispatchOne(Msg);
  return true;
}

void TApplication::DispatchOne(MSG& Msg) {
  bool handled = false;
  if (OnMessage && Msg.message != WM_QUIT) OnMessage(Msg, handled);
  if (handled) return;
  if (Msg.message == WM_QUIT) {
    FTerminated = true;
  } else if (!IsDialogKey(Msg)) {
    TranslateMessage(&Msg);
    DispatchMessageW(&Msg);
  }
}

// Keys for a control on one of our forms go to the dialog manager first.
bool TApplication::IsDialogKey(MSG& Msg) {
  if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST) return false;
  HWND root = GetAncestor(Msg.hwnd, GA_ROOT);
  if (root == nullptr || root == Msg.hwnd) return false;
  if (dynamic_cast<TCustomForm*>(TWinControl::FindControl(root)) == nullptr) return false;
  return IsDialogMessageW(root, &Msg) != FALSE;
}

void TApplication::Idle() {
  bool Done = true;
  if (OnIdle) OnIdle(this, Done);
  if (Done) WaitAndDispatch();
}

void TApplication::WaitAndDispatch() {
  MSG Msg;
  // 0 for WM_QUIT, which Msg then holds; -1 on a failure.
  if (GetMessageW(&Msg, nullptr, 0, 0) != -1) DispatchOne(Msg);
}

void TApplication::Terminate() {
  PostQuitMessage(0);
}

void TApplication::HandleException(TObject* /*Sender*/) {
  try {
    throw;
  } catch (const std::exception& E) {
    ShowException(E);
  } catch (...) {
    ShowException(Exception("Unknown exception"));
  }
}

void TApplication::ShowException(const std::exception& E) {
  std::string text = E.what();
  if (!text.empty() && std::string(".!?").find(text.back()) == std::string::npos) text += '.';
  HWND owner = GetActiveWindow();
  ShowMessageBox(owner != nullptr ? owner : Handle(), text, Title(), MB_OK | MB_ICONSTOP);
}
