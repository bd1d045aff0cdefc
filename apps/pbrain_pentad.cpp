// The engine as a Gomocup pipe brain: commands on standard input, answers on standard
// output, one engine run per move.
#include <cstdio>

#include "driver/pbrain.h"
#include "driver/program_platform.h"

int main() {
    pentad::use_binary_standard_streams();
    pentad::ProgramPlatform platform;
    return pentad::run_pipe(stdin, stdout, platform);
}
