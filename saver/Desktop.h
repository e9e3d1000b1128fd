// The saver window: full screen (or inside the preview window of the display
// settings), one grain canvas placed at random, stepping from idle time or
// from the canvas's move thread, ended by the first real input (or closed by
// the system), writing the scene back to its file when the settings ask.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "MonitorAreas.h"
#include "TimerResolution.h"
#include "Tolpcanvas.h"

class TfrmDesktop : public TForm {
public:
  explicit TfrmDesktop(TComponent* AOwner);
  ~TfrmDesktop() override;

  TTolpCanvas* TolpCanvas1;
  TTimer* Timer1;

  void FormCreate(TObject* Sender);
  void FormDestroy(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormResize(TObject* Sender);
  void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormKeyPress(TObject* Sender, wchar_t& Key);
  void Timer1Timer(TObject* Sender);
  void ApplicationIdle(TObject* Sender, bool& Done);

  void Dispatch(TMessage& Message) override;

  // What the creation step made of the settings, for those who look on.
  bool Loaded() const { return FLoaded; }
  const std::string& FileName() const { return FFileName; }

protected:
  void CreateParams(TCreateParams& Params) override;

private:
  void InitializeComponents();
  void WMSysCommand(TMessage& Message);
  void CloseSaver();
  void SaveBack();
  void PlaceCanvas();
  void FitCanvasToWindow();
  std::vector<TolpRect> CanvasAreas(size_t& primary);
  void ShowCanvasAt(const TolpFit& fit);
  void CoverEveryMonitor(MINMAXINFO& limits);

  int32_t FMouseX = 0;
  int32_t FMouseY = 0;
  int32_t FInterval = 0;
  bool FMoveRandom = false;
  bool FSaveFile = false;
  bool FLoaded = false;
  std::string FFileName;
  // The canvas's own size: the form's, then what the settings or the loaded
  // scene made it. Fitting the canvas into the window never changes it.
  int FCanvasWidth = 0;
  int FCanvasHeight = 0;
  // Pixels a side of one cell on this screen (CellScale).
  int FCellScale = 1;
  // The monitor area the canvas lies on (CanvasAreas), or none yet.
  static constexpr size_t kNoArea = static_cast<size_t>(-1);
  size_t FArea = kNoArea;
  // The idle handler's waits end on time while the saver runs.
  TTimerResolution FTimerResolution;
};

// The preview window given on the command line; 0 outside preview mode.
extern "C" __declspec(dllexport) HWND ParentHandle;
extern __declspec(dllexport) TfrmDesktop* frmDesktop;
