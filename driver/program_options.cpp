// --help and --version of the programs.
#include "driver/program_options.h"

#include <cstdio>
#include <cstring>

#include "common/version.h"

namespace pentad {

// Answers --help, -h or --version when it is the first argument and leaves anything else to the
// caller.
std::string version_line(const char* program) { return std::string(program) + " " + version(); }

int answer_standard_option(int argc, char** argv, const char* program, const char* usage) {
    if (argc < 2) return -1;
    const char* arg = argv[1];
    if (std::strcmp(arg, "--version") == 0) std::printf("%s\n", version_line(program).c_str());
    else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) std::printf("%s\n", usage);
    else return -1;
    // A write error may show only when the buffer is flushed, so the status is decided after that.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace pentad
