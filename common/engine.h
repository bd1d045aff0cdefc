// One decision of the engine: its own state, grouped by what it is, and the constant
// tables and the generator memo it borrows from its process. An engine lives for one
// decision; a program that decides many moves (the pipe brain) builds the tables and
// the memo once and makes a fresh engine for every move. Tests make as many as they
// like. The routines that work on it are plain functions in the subsystem folders.
#pragma once

#include <cstdint>
#include <memory>

#include "common/gen_state.h"
#include "common/platform.h"
#include "common/position.h"
#include "common/search_state.h"
#include "common/tables.h"
#include "common/types.h"

namespace pentad {

struct GenMemo;  // search/gen_memo.h

// The game as the turn driver read it, with the game record, the random source and the
// state of the opening rules.
struct Game {
    char board_letters[CELLS];
    char side_letter;
    int32_t move_number;
    int16_t game_record[402];
    uint32_t rand_state = 1;
    int16_t cell_bonus[CELLS];
    uint8_t book_hit;
    uint8_t strict_opening = 1;
};

// The manager's limits and the move's hard limit.
struct Limits {
    int32_t turn_time_s;
    int32_t game_time_ms;
    int32_t info_timeout_turn_ms;  // INFO.DAT / pipe timeout_turn cap in ms, 0 when none
    uint8_t pipe_brain;            // set by the pipe front end: a running process, clock from the command
    uint8_t no_time_limit;         // developer tool: time_up never true
    int32_t time_limit_ms;
};

struct Engine {
    const Tables& tables;  // shared, read-only
    GenMemo& memo;         // shared: its entries go stale from one root search to the next
    Platform* platform;    // clock, date, tone, data blocks; set by whoever creates the engine
    Game game;
    Limits limits;
    SearchState search;
    Position pos;
    GenState gen;
};

// A fresh engine for one decision: each part of its own state initialised from an empty
// list, that is every member zero but for the initial values above (about 20 KB to clear).
inline std::unique_ptr<Engine> make_engine(const Tables& tables, GenMemo& memo, Platform* platform) {
    return std::unique_ptr<Engine>(new Engine{tables, memo, platform, {}, {}, {}, {}, {}});
}

}  // namespace pentad
