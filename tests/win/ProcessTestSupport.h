// Helpers of the tests that start a program of the build in a process of its
// own and watch it from outside: through its windows and its exit code.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

constexpr DWORD kTimeoutMs = 10000;

// A path of the build host as the Windows side sees it: Wine shows the
// host's root directory as drive Z:.
std::wstring winePath(const char* hostPath);

std::wstring classOf(HWND window);
std::wstring textOf(HWND window);

// Answers what the test's own windows are sent by the other process, which
// waits for them across the process boundary.
void pumpFor(DWORD milliseconds);
// Polls until the condition holds or the time is up.
bool eventually(const std::function<bool()>& condition, DWORD timeout = kTimeoutMs);

std::vector<HWND> topLevelWindowsOf(DWORD processId);
std::vector<HWND> visibleWindowsOf(DWORD processId);
HWND windowOf(DWORD processId, const wchar_t* className, const wchar_t* caption = nullptr);
// The first window of the class among the window's children and theirs.
HWND childOfClass(HWND parent, const wchar_t* className);
// How many pixels a side each cell of a width x height scene takes on the
// canvas window: whole cells that fill it; 0 when they do not.
int wholeCellZoom(HWND canvas, int width, int height);

// One run of a program; ended by force when a test leaves it running.
class TestProcess {
public:
  TestProcess(const std::wstring& program, const std::wstring& arguments);
  ~TestProcess();
  TestProcess(const TestProcess&) = delete;
  TestProcess& operator=(const TestProcess&) = delete;

  // Whether the process started; when not, the failure names Windows' error.
  testing::AssertionResult started() const;
  DWORD id() const { return info_.dwProcessId; }
  bool running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

  // Waits for the end while answering the test's windows; false on time-out.
  // Notes every visible top-level window the process shows meanwhile.
  bool waitForExit(DWORD& exitCode, std::vector<std::wstring>* windowsSeen = nullptr);

private:
  bool started_ = false;
  DWORD startError_ = 0;  // GetLastError of a CreateProcessW that failed
  PROCESS_INFORMATION info_{};
};
