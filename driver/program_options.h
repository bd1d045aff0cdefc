// The two options every Pentad program answers alike, before it does anything else:
// --help (or -h) prints the program's usage and --version its name and version, on
// standard output with exit status 0. A program started without them (a manager starts
// its engines with no arguments) goes on with its own work.
#pragma once

#include <string>

namespace pentad {

// "NAME VERSION", the text --version prints, without a line end.
std::string version_line(const char* program);

// When argv[1] is --help, -h or --version: prints the answer (usage is printed as it
// is, followed by a line end) and returns the exit status, 0, or 1 when standard output
// could not be written. Otherwise returns -1 and prints nothing.
int answer_standard_option(int argc, char** argv, const char* program, const char* usage);

}  // namespace pentad
