// Shows the default scene in a window and lets it run, for looking at:
//   scene_demo.exe [seconds]     (0 or none: until the process is ended)
#include <cstdlib>

#include "Forms.h"
#include "SceneView.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  int seconds = std::atoi(commandLine);
  Application->Initialize();
  TWinControl form(nullptr);
  form.SetColor(clBlack);
  form.SetBounds(0, 0, 260, 280);
  auto* view = new SceneView(&form);
  view->SetParent(&form);
  view->SetBounds(10, 10, 240, 260);
  form.HandleNeeded();
  view->showDefaultScene(240, 260);
  Application->OnIdle = [view](TObject*, bool& Done) {
    view->admin.step();
    view->copyToScreen();
    Done = false;
  };
  if (seconds > 0)
    SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000,
             [](HWND, UINT, UINT_PTR, DWORD) { Application->Terminate(); });
  Application->Run();
  return 0;
}
