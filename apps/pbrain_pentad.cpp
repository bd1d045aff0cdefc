// The engine as a Gomocup pipe brain: commands on standard input, answers on standard
// output, one engine run per move. -h, --help and --version answer and exit.
#include <cstdio>
#include <string>

#include "driver/pbrain.h"
#include "driver/program_options.h"
#include "os/program_platform.h"

int main(int argc, char** argv) {
    const std::string usage = pentad::pipe_brain_usage(
        "pbrain-pentad", "pbrain-pentad: Pentad's exact engine, the same moves as the file program pentad.");
    if (const int status = pentad::answer_standard_option(argc, argv, "pbrain-pentad", usage.c_str()); status >= 0)
        return status;
    pentad::use_binary_standard_streams();
    pentad::ProgramPlatform platform;
    return pentad::run_pipe(stdin, stdout, platform);
}
