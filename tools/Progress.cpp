/*
 * Redraws a single line on standard error, returning to its start each time, and writes only when
 * the whole percentage has changed.
 */
#include "Progress.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

namespace {
constexpr int kBarWidth = 40;
}

Progress::Progress(std::string label, int64_t total)
    : label_(std::move(label)), total_(total), enabled_(total > 0 && isatty(2)) {
  update(0);
}

Progress::~Progress() {
  if (enabled_ && lastShown_ >= 0) std::fputc('\n', stderr);
}

void Progress::update(int64_t done) {
  if (!enabled_) return;
  // Both divisions round down: 1 of 3 gives 33 percent and 13 of the 40 marks.
  const int percent = static_cast<int>(done * 100 / total_);
  if (percent == lastShown_) return;
  lastShown_ = percent;
  const int filled = percent * kBarWidth / 100;
  std::fprintf(stderr, "\r%s [%.*s%*s] %3d%%", label_.c_str(), filled,
               "########################################", kBarWidth - filled, "", percent);
  std::fflush(stderr);
}
