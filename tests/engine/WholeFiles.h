// Whole files for the tests: lay a fixture down, read back what a program
// wrote. A file that cannot be read reads as empty, which no test expects of
// a file it made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

std::vector<uint8_t> readBytes(const std::filesystem::path& file);
std::string readText(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes);
