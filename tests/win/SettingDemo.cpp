// Shows the settings dialog, for looking at:
//   setting_demo.exe [seconds]     (0 or none: until it is closed)
// Its OK writes the settings of the current user, as the saver's would.
#include <cstdlib>

#include "Forms.h"
#include "Setting.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  int seconds = std::atoi(commandLine);
  try {
    Application->Initialize();
    Application->CreateForm(frmSetting);
    if (seconds > 0)
      SetTimer(nullptr, 0, static_cast<UINT>(seconds) * 1000,
               [](HWND, UINT, UINT_PTR, DWORD) { Application->Terminate(); });
    Application->Run();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  }
  delete frmSetting;
  return 0;
}
