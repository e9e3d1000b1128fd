// A progress bar on standard error, shown only when it is a terminal.
#pragma once

#include <cstdint>
#include <string>

class Progress {
public:
  Progress(std::string label, int64_t total);
  ~Progress();  // ends the bar's line
  void update(int64_t done);

private:
  std::string label_;
  int64_t total_;
  int lastShown_ = -1;
  bool enabled_;
};
