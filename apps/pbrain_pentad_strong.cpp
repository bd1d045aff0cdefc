// The strong brain as a Gomocup pipe brain: the pipe front end of pbrain-pentad with the
// decision of strong/, which keeps its transposition table for the whole game. Named
// apart from pbrain-pentad because a tournament manager starts a brain without arguments.
#include <cstdio>

#include "driver/pbrain.h"
#include "driver/program_platform.h"
#include "strong/brain.h"

int main() {
    pentad::use_binary_standard_streams();
    pentad::ProgramPlatform platform;
    pentad::strong::StrongBrain brain;
    return pentad::run_pipe(stdin, stdout, platform, brain);
}
