// The program's command-line arguments as UTF-8, whatever the system.
#pragma once

#include <string>
#include <vector>

// On Windows the arguments main() receives are in the ANSI code page, which
// cannot name every file; they are taken again from the UTF-16 command line.
// Elsewhere they are argv as it is.
std::vector<std::string> utf8Arguments(int argc, char** argv);
