// Shows the default scene in a window and lets it run, for looking at:
//   scene_demo.exe [seconds]     (0 or none: until the process is ended)
#include <cstdlib>

#include "DemoWindow.h"
#include "SceneView.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  int seconds = std::atoi(commandLine);
  Application->Initialize();
  TWinControl form(nullptr);
  auto* view = new SceneView(&form);
  placeOnDemoForm(form, *view);
  view->showDefaultScene(240, 260);
  Application->OnIdle = [view](TObject*, bool& Done) {
    view->admin.step();
    view->copyToScreen();
    Done = false;
  };
  endDemoAfter(seconds);
  Application->Run();
  return 0;
}
