// The strong brain as a Gomocup pipe brain: the pipe front end of pbrain-pentad with the
// decision of strong/, which keeps its transposition table for the whole game. Named
// apart from pbrain-pentad because a tournament manager starts a brain without arguments.
// -h, --help and --version answer and exit. PENTAD_NODES=N in the environment gives every
// move a fixed budget of N nodes in place of the clock (reproducible matches for study);
// a value that is no positive integer is ignored.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/text.h"
#include "driver/pbrain.h"
#include "driver/program_options.h"
#include "os/program_platform.h"
#include "strong/brain.h"

int main(int argc, char** argv) {
    const std::string usage = pentad::pipe_brain_usage(
        "pbrain-pentad-strong",
        "pbrain-pentad-strong: Pentad's strong brain, a search built to win against other engines\n"
        "(the exact engine is pbrain-pentad). PENTAD_NODES=N in the environment gives every move\n"
        "a fixed budget of N nodes in place of the clock.");
    if (const int status = pentad::answer_standard_option(argc, argv, "pbrain-pentad-strong", usage.c_str());
        status >= 0)
        return status;
    pentad::use_binary_standard_streams();
    pentad::ProgramPlatform platform;
    pentad::strong::StrongOptions options;
    int64_t nodes = 0;
    if (pentad::parse_integer(std::getenv("PENTAD_NODES"), 1, INT64_MAX, nodes))
        options.nodes = static_cast<uint64_t>(nodes);
    pentad::strong::StrongBrain brain(options);
    return pentad::run_pipe(stdin, stdout, platform, brain);
}
