// One run of the engine: read the protocol files, decide the move, write it back.
#pragma once

#include <cstdio>
#include <string>

#include "common/engine.h"

namespace pentad {

// The whole run in directory dir (the program passes "."): messages go to out.
// Returns the exit status, 0 after a move was written, -1 after an error.
int run_turn(Engine& e, const std::string& dir, std::FILE* out);

// The position of board_letters / side_letter on the engine: colour normalisation, the run
// constants, the empty board, the stones and the game record. Returns nullptr, or the
// name of the data block the tables lack.
const char* prepare_position(Engine& e);

// The whole decision on a position already in board_letters / side_letter / the time
// limits, with rand16 already seeded: prepare_position, the opening rules and the
// search. Returns the cell to play (always an empty cell), or -1 with a message on out
// when the run cannot play (missing table, full board).
int decide_move(Engine& e, std::FILE* out);
// The same, the message (one line with its line end) kept in message instead.
int decide_move(Engine& e, std::string& message);

// The empty cell of board_letters nearest the centre (9.5, 9.5), the lowest cell on
// ties; -1 when every cell holds a stone. The answer when the steps give no empty cell.
int centre_most_empty(const Engine& e);

}  // namespace pentad
