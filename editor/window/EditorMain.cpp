// The scene editor: tolpedit.exe [FILE]
#include <windows.h>

#include <cstdlib>
#include <memory>

#include "EditorForm.h"
#include "Forms.h"
#include "RecoveryFolder.h"
#include "SysUtils.h"

namespace {

// How often a recovery copy of unsaved work is written: a minute, unless
// TOLPEDIT_RECOVERY_INTERVAL_MS says another number of milliseconds. Read
// once at the start; the tests use it so as not to wait a minute.
uint32_t recoveryIntervalMs() {
  const char* setting = std::getenv("TOLPEDIT_RECOVERY_INTERVAL_MS");
  const unsigned long interval = setting != nullptr ? std::strtoul(setting, nullptr, 10) : 0;
  return interval > 0 && interval <= RecoveryKeeper::kDefaultIntervalMs ? static_cast<uint32_t>(interval)
                                                                        : RecoveryKeeper::kDefaultIntervalMs;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    Application->Initialize();
    TEditorForm* form = nullptr;
    Application->CreateForm(form);
    Application->SetTitle(form->Caption().substr(form->Caption().rfind(" - ") + 3));
    form->keepRecoveryCopies(std::make_unique<RecoveryFolder>(RecoveryFolder::userFolder()),
                             recoveryIntervalMs());
    if (ParamCount() >= 1) form->openFile(ParamStr(1));
    form->offerRecoveryOnceShown();
    Application->Run();
    // The window goes while the library around it still stands.
    delete Application->MainForm();
  } catch (const std::exception& error) {
    Application->ShowException(error);
  }
  return 0;
}
