// Not a test: the saver window as `tolp.scr /s` runs it (the settings of the
// current user, idle time or the move thread), for measuring:
//   saver_load.exe SECONDS
// Prints the frames per second the canvas reported in each whole second
// after the first two, and the processor time of this process over those
// seconds as a share of one core (the start, the first paint and the
// building of the scene left out, as for tolp.scr in the script). scripts/saver-load.sh runs it under Wine.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "DemoWindow.h"
#include "Desktop.h"

namespace {

std::vector<int> samples;
uint64_t busyBefore = 0;
DWORD measuringSince = 0;

uint64_t processorTime100ns() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  auto value = [](const FILETIME& t) {
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return value(kernel) + value(user);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  const int seconds = std::atoi(commandLine);
  if (seconds < 3) {
    std::fprintf(stderr, "usage: saver_load.exe SECONDS (3 or more)\n");
    return 2;
  }
  Application->Initialize();
  Application->CreateForm(frmDesktop);
  static int tick = 0;
  SetTimer(nullptr, 0, 1000, [](HWND, UINT, UINT_PTR, DWORD) {
    if (++tick > 2) samples.push_back(frmDesktop->TolpCanvas1->getFPS());
    if (tick == 2) {
      busyBefore = processorTime100ns();
      measuringSince = GetTickCount();
    }
  });
  endDemoAfter(seconds);
  Application->Run();
  const double wall = (GetTickCount() - measuringSince) / 1000.0;
  const double busy = (processorTime100ns() - busyBefore) / 1e7;
  delete Application->MainForm();

  std::printf("frames per second:");
  for (int fps : samples) std::printf(" %d", fps);
  std::printf("\nprocessor: %.2f s in %.2f s, %.1f%% of one core\n", busy, wall, 100.0 * busy / wall);
  return 0;
}
