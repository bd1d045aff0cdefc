// The engine as a Gomocup pipe brain in the deepening mode: every move searches the root
// again at larger budgets while its time limit leaves room. Named apart from
// pbrain-pentad because a tournament manager starts a brain without arguments. Built for
// study only (-DPENTAD_DEEP_BRAIN=ON): in self-play it scored no better than the exact
// engine.
#include <cstdio>
#include <string>

#include "driver/pbrain.h"
#include "driver/program_options.h"
#include "os/program_platform.h"

int main(int argc, char** argv) {
    const std::string usage = pentad::pipe_brain_usage(
        "pbrain-pentad-deep",
        "pbrain-pentad-deep: Pentad's exact engine in the deepening mode, for study: every move\n"
        "searches the root again at larger budgets while its time limit leaves room.");
    if (const int status = pentad::answer_standard_option(argc, argv, "pbrain-pentad-deep", usage.c_str());
        status >= 0)
        return status;
    pentad::use_binary_standard_streams();
    pentad::ProgramPlatform platform;
    return pentad::run_pipe(stdin, stdout, platform, /*deepen=*/true);
}
