// The engine as a Gomocup pipe brain: commands on standard input, answers on standard
// output, one engine run per move. --help and --version answer and exit.
#include <cstdio>

#include "driver/pbrain.h"
#include "driver/program_options.h"
#include "os/program_platform.h"

int main(int argc, char** argv) {
    if (const int status = pentad::answer_standard_option(argc, argv, "pbrain-pentad", pentad::PIPE_BRAIN_USAGE);
        status >= 0)
        return status;
    pentad::use_binary_standard_streams();
    pentad::ProgramPlatform platform;
    return pentad::run_pipe(stdin, stdout, platform);
}
