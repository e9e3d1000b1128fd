// The tool's input and output files. A name of "-" means standard input or
// standard output; every other name is a UTF-8 file name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// A failure the tool reports as one line naming the file and the problem (exit status 1).
struct ToolError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Whether the name means standard input or output: "-".
bool isStandardStream(const std::string& path);

// How messages name a file: "standard input" or "standard output" for "-".
std::string inputName(const std::string& path);
std::string outputName(const std::string& path);

// The first `limit` bytes of standard input; throws ToolError when it
// cannot be read. (Scene files are read by name through the engine.)
std::vector<uint8_t> readStandardInput(size_t limit);

// Throws ToolError unless writeOutput could write to path now: its folder
// takes a new file and what is there may be replaced. Standard output
// passes. Lets a command refuse before it does its work.
void requireWritableOutput(const std::string& path);

// Writes the bytes whole; a file is replaced only once the new one is
// complete. Throws ToolError when it cannot.
void writeOutput(const std::string& path, const std::vector<uint8_t>& bytes);
