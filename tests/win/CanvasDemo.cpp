// The grain canvas stepping the default scene in a window, for looking at:
//   canvas_demo.exe [seconds] [thread]
// Seconds 0 or none: until the process is ended. "thread" steps from the
// canvas's move thread instead of the idle event.
#include <cstdlib>
#include <cstring>

#include "Forms.h"
#include "Tolpcanvas.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  const int seconds = std::atoi(commandLine);
  const bool useThread = std::strstr(commandLine, "thread") != nullptr;
  Application->Initialize();
  TWinControl form(nullptr);
  form.SetColor(clBlack);
  form.SetBounds(0, 0, 260, 280);
  auto* canvas = new TTolpCanvas(&form);
  canvas->SetParent(&form);
  canvas->SetBounds(10, 10, 240, 260);
  canvas->setSpeed(20);
  form.HandleNeeded();
  if (useThread) {
    canvas->setAutoMove(true);
  } else {
    Application->OnIdle = [canvas](TObject*, bool& Done) {
      canvas->move1step();
      Done = false;
    };
  }
  if (seconds > 0)
    SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000,
             [](HWND, UINT, UINT_PTR, DWORD) { Application->Terminate(); });
  Application->Run();
  return 0;
}
