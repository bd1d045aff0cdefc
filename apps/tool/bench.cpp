// pentad-tool bench [--budget B] [--no-memo] [--turn-time S]: the engine's decision on a
// fixed set of positions, with no time limit, seed 1 and date 2026-06-15, so that the
// moves and node counts are the same on every run and machine. Prints a line per
// position and a summary with the total nodes, the time, the speed and a signature
// (FNV-1a over every move and node count) that changes whenever the search does.
// --no-memo searches without the generator memo: the same moves and nodes, to measure
// what the memo saves.
// --turn-time S runs each decision under the clock of an S-second turn (the default game
// time), as a manager would: the moves the clock allows; the nodes then vary by machine.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "apps/tool/commands.h"
#include "apps/tool/think_run.h"
#include "common/stone_text.h"
#include "common/text.h"

namespace pentad::tool {

namespace {

constexpr int32_t DEFAULT_BUDGET = 10000;

// Stones as compact text (common/stone_text.h): "Xc,r" or "Oc,r" (column, row), in the order
// they were played.
struct BenchPosition {
    const char* name;
    const char* stones;
};

// Game A, a self-play game of the engine, from its first stone to a won attack.
#define GAME_A_10 "X7,9 O6,8 X8,8 O6,10 X7,7 O9,9 X7,6 O7,10 X8,10 O8,9"
#define GAME_A_16 GAME_A_10 " X9,8 O6,9 X6,7 O6,11 X6,12 O5,8"
#define GAME_A_21 GAME_A_16 " X4,7 O8,7 X5,10 O7,8 X4,8"
#define GAME_A_29 GAME_A_21 " O5,7 X4,6 O4,5 X5,12 O4,10 X5,5 O6,6 X4,11"
#define GAME_A_38 GAME_A_29 " O6,13 X9,11 O12,9 X5,13 O5,14 X7,12 O9,12 X8,11 O8,12"
// Game B, another self-play game, X's attack on the lower side.
#define GAME_B_11 "X8,12 O7,11 X9,11 O8,10 X6,12 O7,12 X7,13 O6,14 X8,14 O9,15 X10,11"
#define GAME_B_16 GAME_B_11 " O8,11 X9,10 O10,10 X9,13 O9,12"

const BenchPosition POSITIONS[] = {
    {"opening, move 2 (O)", "X7,9"},
    {"opening, move 3 (X)", "X7,9 O6,8"},
    {"opening, move 4 (O)", "X7,9 O6,8 X8,8"},
    {"opening, move 5 (X)", "X8,12 O7,11 X9,11 O8,10"},
    {"quiet middle game, move 11 (X)", GAME_A_10},
    {"middle game, move 12 (O)", GAME_B_11},
    {"middle game, move 17 (X)", GAME_A_16},
    {"sharp middle game, move 22 (O)", GAME_A_21},
    {"sharp middle game, move 30 (O)", GAME_A_29},
    {"forced win, move 17 (X)", GAME_B_16},
    {"forced win, move 39 (X)", GAME_A_38},
    {"forced defence, move 40 (O)", GAME_A_38 " X3,7"},
    {"open three to block, move 6 (O)", "X9,9 O9,10 X10,9 O10,11 X11,9"},
};
constexpr int POSITION_COUNT = static_cast<int>(sizeof POSITIONS / sizeof POSITIONS[0]);

void fnv1a(uint64_t& hash, uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        hash ^= (value >> (8 * i)) & 0xff;
        hash *= 0x100000001b3ull;
    }
}

}  // namespace

int cmd_bench(int argc, char** argv) {
    ThinkOptions options;
    options.seed = 1;
    options.date = Date{2026, 6, 15};
    options.no_time_limit = true;
    options.budget = DEFAULT_BUDGET;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-memo") == 0) {
            options.no_memo = true;
            continue;
        }
        const bool budget = std::strcmp(argv[i], "--budget") == 0;
        const bool turn_time = std::strcmp(argv[i], "--turn-time") == 0;
        if ((!budget && !turn_time) || i + 1 >= argc) return usage_error(BENCH_USAGE);
        int64_t v = 0;
        if (!parse_integer(argv[++i], 1, INT32_MAX, v)) {
            const char* what = budget ? "--budget needs a positive node budget; " : "--turn-time needs positive seconds; ";
            return usage_error((std::string(what) + BENCH_USAGE).c_str());
        }
        if (budget) {
            options.budget = static_cast<int32_t>(v);
        } else {
            options.turn_time_s = static_cast<int32_t>(v);
            options.no_time_limit = false;
        }
    }

    uint64_t hash = 0xcbf29ce484222325ull;
    uint64_t total_nodes = 0;
    int64_t total_ms = 0;
    for (int k = 0; k < POSITION_COUNT; ++k) {
        char letters[CELLS];
        if (!stone_text_letters(POSITIONS[k].stones, letters)) {
            std::fprintf(stderr, "pentad-tool: bench position %d is malformed\n", k + 1);
            return 2;
        }
        const ThinkResult r = run_think(letters, options, stderr);
        if (r.move < 0) return 2;  // the driver has printed why
        fnv1a(hash, static_cast<uint64_t>(r.move));
        fnv1a(hash, r.nodes);
        total_nodes += r.nodes;
        total_ms += r.elapsed_ms;
        std::printf("%2d %-34s move %3d nodes %9" PRIu64 " ms %6" PRId64 "\n", k + 1, POSITIONS[k].name, r.move,
                    r.nodes, r.elapsed_ms);
        std::fflush(stdout);
    }
    const uint64_t nps = total_ms > 0 ? total_nodes * 1000 / static_cast<uint64_t>(total_ms) : total_nodes;
    std::printf("bench: positions %d nodes %" PRIu64 " ms %" PRId64 " nps %" PRIu64 " signature %016" PRIx64 "\n",
                POSITION_COUNT, total_nodes, total_ms, nps, hash);
    return flushed_status();
}

}  // namespace pentad::tool
