// The program entry: one instance at a time, the mode from the command line,
// the one window of that mode, the message loop.
//
//   /S  -S      the saver, full screen
//   /S /scene F the saver showing scene file F alone, settings left as stored
//   /P  -P  N   the preview inside window N
//   /C  -C      the settings dialog (also without a mode or with any other)
//   /A          set a password: refused
//
// A command line that names nothing to show (/P without a window, /scene
// without a file) ends the run at once and quietly: a message box would
// keep the one-instance marker, and with it every saver, until answered.
#include <windows.h>

#include <string>

#include "Desktop.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Setting.h"
#include "SettingsStore.h"
#include "SysUtils.h"

namespace {

enum class Mode { Settings, Saver, Preview, Password };

Mode ModeOf(const std::string& text) {
  if (text == "/C" || text == "-C") return Mode::Settings;
  if (text == "/S" || text == "-S") return Mode::Saver;
  if (text == "/P" || text == "-P") return Mode::Preview;
  if (text == "/A") return Mode::Password;
  return Mode::Settings;
}

// Runs the mode's window until it closes.
void RunMode(Mode mode) {
  switch (mode) {
    case Mode::Settings:
      Application->CreateForm(frmSetting);
      break;
    case Mode::Saver:
      if (AnsiUpperCase(ParamStr(2)) == "/SCENE") {
        // The path is the one argument after it, whole, whatever it holds.
        // Without one, a plain run could write the stored scene back.
        if (ParamStr(3).empty()) return;
        ShowSceneAlone(ParamStr(3));
      }
      Application->CreateForm(frmDesktop);
      break;
    case Mode::Preview: {
      // The display settings may close the preview's window before the
      // preview starts. 0 is no parent: the saver runs full screen.
      int32_t parent = 0;
      if (!TryStrToInt(ParamStr(2), parent)) return;
      ParentHandle = reinterpret_cast<HWND>(static_cast<intptr_t>(parent));
      if (ParentHandle != nullptr && !IsWindow(ParentHandle)) return;
      ShowWindow(ParentHandle, SW_SHOW);
      RECT preview{0, 0, 0, 0};
      GetWindowRect(ParentHandle, &preview);
      Application->CreateForm(frmDesktop);
      frmDesktop->SetBounds(0, 0, preview.right - preview.left, preview.bottom - preview.top);
      break;
    }
    case Mode::Password:
      ShowMessage("Password not supported");
      return;
  }
  Application->Run();
  // The window goes while the library around it still stands, not among the
  // program's static objects at exit.
  delete Application->MainForm();
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Only the marker's existence counts: a second start of any mode ends here.
  HANDLE instanceMarker = CreateSemaphoreA(nullptr, 1, 1, "TolpSaver");
  if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;

  try {
    Application->Initialize();
    HWND hidden = Application->Handle();
    SetWindowLongA(hidden, GWL_EXSTYLE, GetWindowLongA(hidden, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    RunMode(ModeOf(AnsiUpperCase(ParamStr(1)).substr(0, 2)));
  } catch (const std::exception& error) {
    Application->ShowException(error);
  }

  if (instanceMarker != nullptr) CloseHandle(instanceMarker);
  return 0;
}
