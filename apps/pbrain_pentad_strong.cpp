// The strong brain as a Gomocup pipe brain: the pipe front end of pbrain-pentad with the
// decision of strong/, which keeps its transposition table for the whole game. Named
// apart from pbrain-pentad because a tournament manager starts a brain without arguments.
// --help and --version answer and exit.
#include <cstdio>

#include "driver/pbrain.h"
#include "driver/program_options.h"
#include "os/program_platform.h"
#include "strong/brain.h"

int main(int argc, char** argv) {
    if (const int status =
            pentad::answer_standard_option(argc, argv, "pbrain-pentad-strong", pentad::PIPE_BRAIN_USAGE);
        status >= 0)
        return status;
    pentad::use_binary_standard_streams();
    pentad::ProgramPlatform platform;
    pentad::strong::StrongBrain brain;
    return pentad::run_pipe(stdin, stdout, platform, brain);
}
