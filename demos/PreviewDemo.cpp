// Holds tolp.scr in preview mode inside a window of the preview's size, the
// way the display settings do, for looking at:
//   preview_demo.exe TOLP_SCR [seconds]     (0 or none: until it is closed)
// Destroying the window at the end ends the preview with it.
// Under Wine 8 the window keeps its own colour: Wine does not show what a
// child window of another process draws (a plain child filling itself red
// stays unseen too). Its place and size are right (see entry_tests).
#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <string>

namespace {
constexpr int kWidth = 152;
constexpr int kHeight = 112;
}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (arguments == nullptr || count < 2) return 2;
  const int seconds = count > 2 ? _wtoi(arguments[2]) : 0;

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
  };
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"TolpPreviewDemo";
  RegisterClassW(&windowClass);
  // A plain frameless window, as the preview area is; the saver shows it.
  HWND parent = CreateWindowExW(0, L"TolpPreviewDemo", L"preview", WS_POPUP, 100, 100, kWidth, kHeight,
                                nullptr, nullptr, instance, nullptr);
  if (parent == nullptr) return 1;

  std::wstring commandLine =
      L"\"" + std::wstring(arguments[1]) + L"\" /p " + std::to_wstring(reinterpret_cast<uintptr_t>(parent));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION saver{};
  if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &saver))
    return 1;

  if (seconds > 0) SetTimer(parent, 1, static_cast<UINT>(seconds) * 1000, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.hwnd == parent) DestroyWindow(parent);
    DispatchMessageW(&message);
  }
  WaitForSingleObject(saver.hProcess, 10000);
  CloseHandle(saver.hThread);
  CloseHandle(saver.hProcess);
  LocalFree(arguments);
  return 0;
}
