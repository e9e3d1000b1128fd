// TCustomControl and the canvas of a windowed control.
#include <algorithm>
#include <vector>

#include "Controls.h"

namespace {
// Canvases holding a device context from GetDC.
std::vector<TControlCanvas*>& canvasesWithDC() {
  static std::vector<TControlCanvas*> canvases;
  return canvases;
}
}  // namespace

void TControlCanvas::CreateHandle() {
  // The window is remembered because ReleaseDC needs the same one, and asking the control's Handle
  // later could make a new window.
  FWindow = FControl->Handle();
  FDeviceContext = GetDC(FWindow);
  SetHandle(FDeviceContext);
  canvasesWithDC().push_back(this);
}

void TControlCanvas::FreeHandle() {
  // Also the way out during WM_PAINT: the context from BeginPaint is never stored in
  // FDeviceContext, so it is not given to ReleaseDC.
  if (FDeviceContext == nullptr) return;
  SetHandle(nullptr);
  ReleaseDC(FWindow, FDeviceContext);
  FDeviceContext = nullptr;
  auto& canvases = canvasesWithDC();
  canvases.erase(std::remove(canvases.begin(), canvases.end(), this), canvases.end());
}

// Each FreeHandle erases its canvas from the list, so the loop takes the last one until none is
// left instead of iterating over a changing vector.
void TControlCanvas::FreeDeviceContexts() {
  while (!canvasesWithDC().empty()) canvasesWithDC().back()->FreeHandle();
}

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), FCanvas(new TControlCanvas(this)) {}

// The canvas goes first: its device context belongs to the window.
TCustomControl::~TCustomControl() {
  delete FCanvas;
}

void TCustomControl::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.WinClassName = L"TCustomControl";
}

void TCustomControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_PAINT: WMPaint(Message); break;
    case WM_DESTROY:
      // The window still exists during WM_DESTROY, so its device context can be released before
      // the base class handles the message.
      FCanvas->FreeHandle();
      TWinControl::Dispatch(Message);
      break;
    default: TWinControl::Dispatch(Message); break;
  }
}

void TCustomControl::WMPaint(TMessage& Message) {
  // Ends the paint also when Paint throws.
  struct PaintScope {
    HWND window;
    TControlCanvas* canvas;
    PAINTSTRUCT paint;
    PaintScope(HWND w, TControlCanvas* c) : window(w), canvas(c) {
      // Drops a context that earlier drawing got from GetDC, so that the canvas holds only the
      // paint context.
      canvas->FreeHandle();
      canvas->SetHandle(BeginPaint(window, &paint));
    }
    ~PaintScope() {
      // Detached first, as the device context is no longer valid after EndPaint.
      canvas->SetHandle(nullptr);
      EndPaint(window, &paint);
    }
  } scope(Handle(), FCanvas);
  Paint();
  Message.Result = 0;
}
