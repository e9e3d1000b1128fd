// The grain canvas stepping the default scene in a window, for looking at:
//   canvas_demo.exe [seconds] [thread]
// Seconds 0 or none: until the process is ended. "thread" steps from the
// canvas's move thread instead of the idle event.
#include <cstdlib>
#include <cstring>

#include "DemoWindow.h"
#include "Tolpcanvas.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  const int seconds = std::atoi(commandLine);
  const bool useThread = std::strstr(commandLine, "thread") != nullptr;
  Application->Initialize();
  TWinControl form(nullptr);
  auto* canvas = new TTolpCanvas(&form);
  canvas->setSpeed(20);
  placeOnDemoForm(form, *canvas);
  if (useThread) {
    canvas->setAutoMove(true);
  } else {
    Application->OnIdle = [canvas](TObject*, bool& Done) {
      canvas->move1step();
      Done = false;
    };
  }
  endDemoAfter(seconds);
  Application->Run();
  return 0;
}
