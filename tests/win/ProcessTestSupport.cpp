/*
 * Starts a program and watches its windows while the test's own message queue keeps moving.
 * Waiting goes through eventually, which retries a condition with pumpFor in between; waitForExit
 * builds on it and on the window searches, which filter the system's top-level windows by process
 * id. TestProcess owns the process and thread handles from a successful start until its
 * destructor, which first ends a program still running.
 */
#include "ProcessTestSupport.h"

std::wstring winePath(const char* hostPath) {
  std::wstring path = L"Z:";
  // Each byte is widened by itself without decoding, so the path has to be ASCII: /home/x becomes
  // Z:\home\x.
  for (const char* c = hostPath; *c != '\0'; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

std::wstring classOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

std::wstring textOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

void pumpFor(DWORD milliseconds) {
  // The unsigned difference from this start stays right when the tick count wraps round to 0.
  const DWORD start = GetTickCount();
  do {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Sleeps until a message arrives or 10 ms pass, so the loop neither spins nor overshoots the
    // time by much.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  } while (GetTickCount() - start < milliseconds);
}

bool eventually(const std::function<bool()>& condition, DWORD timeout) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    // Checked after the condition, so the condition is tried at least once, even with a timeout of
    // 0, and once more after the last pump.
    if (GetTickCount() - start >= timeout) return false;
    pumpFor(20);
  }
  return true;
}

std::vector<HWND> topLevelWindowsOf(DWORD processId) {
  struct Search {
    DWORD processId;
    std::vector<HWND> found;
  } search{processId, {}};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* search = reinterpret_cast<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == search->processId) search->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> visibleWindowsOf(DWORD processId) {
  std::vector<HWND> visible;
  for (HWND window : topLevelWindowsOf(processId))
    if (IsWindowVisible(window)) visible.push_back(window);
  return visible;
}

HWND windowOf(DWORD processId, const wchar_t* className, const wchar_t* caption) {
  // Hidden windows are searched too, and a null caption accepts any caption.
  for (HWND window : topLevelWindowsOf(processId))
    if (classOf(window) == className && (caption == nullptr || textOf(window) == caption)) return window;
  return nullptr;
}

TestProcess::TestProcess(const std::wstring& program, const std::wstring& arguments) {
  // The quotes keep a program path with spaces in one piece, as CreateProcessW gets no separate
  // application name. The call may write into the command line, so it needs this modifiable
  // string.
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  started_ = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &info_) != 0;
  if (!started_) startError_ = GetLastError();
}

testing::AssertionResult TestProcess::started() const {
  if (started_) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "CreateProcessW failed with error " << startError_;
}

TestProcess::~TestProcess() {
  if (!started_) return;
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(info_.hProcess, 1);
    // TerminateProcess only begins the ending; the wait lets the process be gone before the next
    // test starts.
    WaitForSingleObject(info_.hProcess, kTimeoutMs);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

bool TestProcess::waitForExit(DWORD& exitCode, std::vector<std::wstring>* windowsSeen) {
  // Each poll appends what it sees, so a window that stays open is listed repeatedly. On a
  // time-out exitCode is left untouched.
  const bool ended = eventually([&] {
    if (windowsSeen != nullptr)
      for (HWND window : visibleWindowsOf(id()))
        windowsSeen->push_back(classOf(window) + L" " + textOf(window));
    return !running();
  });
  if (!ended) return false;
  GetExitCodeProcess(info_.hProcess, &exitCode);
  return true;
}

HWND childOfClass(HWND parent, const wchar_t* className) {
  struct Search {
    const wchar_t* className;
    HWND found;
  } search{className, nullptr};
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        if (classOf(window) != s->className) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int wholeCellZoom(HWND canvas, int width, int height) {
  RECT area{};
  GetClientRect(canvas, &area);
  // A client area starts at 0,0, so right and bottom are its size. For a scene 320 wide, 640
  // pixels give zoom 2; 650 also divide to 2, but 320 * 2 is not 650, so the result is 0. width
  // must not be 0.
  const int zoom = area.right / width;
  return zoom >= 1 && area.right == width * zoom && area.bottom == height * zoom ? zoom : 0;
}
