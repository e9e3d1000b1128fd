// Writes an output file so that it appears whole or not at all: the data go
// to a temporary file beside the target, which replaces the target only once
// everything was written.
#pragma once

#include <cstdio>
#include <string>

class OutputFile {
public:
  explicit OutputFile(std::string path);  // throws ToolError when the temporary cannot be created
  ~OutputFile();                          // removes the temporary unless committed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  FILE* stream() { return stream_; }
  // Flushes, closes and moves the file into place; throws ToolError on failure.
  void commit();

private:
  std::string path_;
  std::string temporary_;
  FILE* stream_;
};
