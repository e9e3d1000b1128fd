/*
 * Registers window classes under this module and creates message-only windows from them, making
 * sure of the class before each window.
 */
#include "HiddenWindow.h"

#include "SysUtils.h"

HICON ProgramIcon() {
  HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  return icon != nullptr ? icon : LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
}

void RegisterHiddenWindowClass(const wchar_t* className, WNDPROC procedure, HICON icon) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  // A class that is already registered keeps the procedure and icon of its first registration;
  // other values passed in a later call have no effect.
  if (GetClassInfoW(instance, className, &windowClass)) return;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.lpszClassName = className;
  if (RegisterClassW(&windowClass) == 0) RaiseLastOSError();
}

HWND CreateMessageWindow(const wchar_t* className, WNDPROC procedure) {
  RegisterHiddenWindowClass(className, procedure);
  HWND window = CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) RaiseLastOSError();
  return window;
}
