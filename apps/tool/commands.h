// The sub-commands of pentad-tool and their usage lines; each takes the arguments after
// its name and returns the exit status: 0, or 2 after any error.
#pragma once

namespace pentad::tool {

constexpr const char* DUMP_RESOURCES_USAGE = "usage: pentad-tool dump-resources DIR";
constexpr const char* EVAL_USAGE = "usage: pentad-tool eval BOARD [--side L]";
constexpr const char* GEN_USAGE =
    "usage: pentad-tool gen BOARD [--side L] [--budget B] [--ply P] [--path-counts A,B,C]";
constexpr const char* THINK_USAGE =
    "usage: pentad-tool think BOARD [--side L] [--seed S] [--date YYYY-MM-DD] [--turn-time S] "
    "[--game-time MS] [--budget B] [--no-time-limit] [--deepen] [--strong [--nodes N]]";
constexpr const char* BENCH_USAGE = "usage: pentad-tool bench [--budget B] [--no-memo] [--turn-time S]";
constexpr const char* TACTICS_USAGE = "usage: pentad-tool tactics [--nodes N]";
constexpr const char* FIT_EVAL_USAGE =
    "usage: pentad-tool fit-eval GAMES.sgf... [--iterations N] [--two-ply] [--search-weight P] [--order] "
    "[--order-player NAME] [--from-zero] [--out FILE]";

int cmd_dump_resources(int argc, char** argv);
int cmd_eval(int argc, char** argv);
int cmd_gen(int argc, char** argv);
int cmd_think(int argc, char** argv);
int cmd_bench(int argc, char** argv);
int cmd_tactics(int argc, char** argv);
int cmd_fit_eval(int argc, char** argv);

// The whole command line (argv[0] the program, argv[1] the command), as the program runs it.
int run_tool(int argc, char** argv);

// One line on standard error, exit status 2.
int usage_error(const char* message);

// Exit status of a command whose output could not be written: 0 when stdout flushed, else 2.
int flushed_status();

}  // namespace pentad::tool
