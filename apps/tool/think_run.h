// One whole decision of the engine on a given position, as pentad-tool think and bench
// run it: the driver's decide_move with the seed, date and time limits fixed by the
// caller, and what the search reported.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/engine.h"

namespace pentad::tool {

struct ThinkOptions {
    int64_t seed = 0;
    Date date{};
    int32_t turn_time_s = 30;
    int32_t game_time_ms = 180000;
    int32_t budget = 0;  // root budget of each root move; 0 keeps the engine's own
    bool no_time_limit = false;
    bool deepen = false;  // the deepening mode
    bool no_memo = false; // search without the generator memo (same result, slower)
    bool strong = false;  // the strong brain decides instead (apps/tool/think_strong.cpp)
    uint64_t nodes = 0;   // the strong brain's node budget; 0: by the clock
};

struct ThinkResult {
    int move = -1;             // the cell played; -1 when the run could not play
    bool think_ran = false;
    bool root_searched = false;
    int32_t best_score = 0;
    int16_t best_line[64] = {};
    bool book_asked = false;
    int book_move = -1;
    uint64_t nodes = 0;
    int32_t time_limit_ms = 0;
    int64_t elapsed_ms = 0;
    bool deepen = false;
    int32_t budget_reached = 0;
    int deepening_count = 0;
    DeepeningStep deepening[DEEPENING_STEPS] = {};
};

// board_letters: 400 cells of "X", "O" or "-", X the side that moved first. Messages of a
// run that cannot play go to err.
ThinkResult run_think(const char* board_letters, const ThinkOptions& options, std::FILE* err);

// The result as one JSON object, with a line end.
std::string think_json(const ThinkResult& r);

// The strong brain's decision on the same letters, as one JSON object with a line end:
// {"move", "best_score" (null for a move decided without a search), "word", "best_line",
// "nodes", "depth", "time_limit_ms", "elapsed_ms"}. With a node budget the result is
// the same on every run and machine.
std::string think_strong_json(const char* board_letters, const ThinkOptions& options);

}  // namespace pentad::tool
