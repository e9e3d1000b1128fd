// The scene editor: tolpedit.exe [FILE]
#include <windows.h>

#include "EditorForm.h"
#include "Forms.h"
#include "SysUtils.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    Application->Initialize();
    TEditorForm* form = nullptr;
    Application->CreateForm(form);
    Application->SetTitle(form->Caption().substr(form->Caption().rfind(" - ") + 3));
    if (ParamCount() >= 1) form->openFile(ParamStr(1));
    Application->Run();
    // The window goes while the library around it still stands.
    delete Application->MainForm();
  } catch (const std::exception& error) {
    Application->ShowException(error);
  }
  return 0;
}
