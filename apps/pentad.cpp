// The engine program: one move through the file protocol in the current directory.
// -h, --help and --version answer without touching a file; a manager starts it without
// arguments.
#include <cstdio>

#include "driver/program_options.h"
#include "driver/run.h"
#include "driver/shared_state.h"
#include "os/program_platform.h"

namespace {

constexpr const char* USAGE =
    "usage: pentad [-h | --help | --version]\n"
    "pentad: Pentad's exact engine as a file-protocol program.\n"
    "It plays one move of five in a row (20 x 20, freestyle) through the files of the current\n"
    "directory: tah.dat holds the letter of Pentad's stones (x or o), plocha.dat the board\n"
    "(20 white-space separated rows of 20 characters, x/o stones, anything else empty),\n"
    "timeouts.dat the seconds a move may take and the milliseconds left for the game, an\n"
    "optional INFO.DAT a cap \"timeout_turn MS\". The move, \"column,row\", replaces tah.dat;\n"
    "the exit status is 0, or 255 after an error (one line on standard output, a tone).";

}  // namespace

int main(int argc, char** argv) {
    if (const int status = pentad::answer_standard_option(argc, argv, "pentad", USAGE); status >= 0) return status;
    pentad::ProgramPlatform platform;
    const pentad::SharedState shared(&platform);
    auto engine = shared.engine(&platform);
    return pentad::run_turn(*engine, ".", stdout);
}
