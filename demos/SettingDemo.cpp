// Shows the settings dialog, for looking at:
//   setting_demo.exe [seconds]     (0 or none: until it is closed)
// Its OK writes the settings of the current user, as the saver's would.
#include <cstdlib>

#include "DemoWindow.h"
#include "Setting.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  int seconds = std::atoi(commandLine);
  try {
    Application->Initialize();
    Application->CreateForm(frmSetting);
    endDemoAfter(seconds);
    Application->Run();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  delete frmSetting;
  return 0;
}
