// The recursive node search below the root.
#pragma once

#include "common/engine.h"

namespace pentad {

int32_t search_node(Engine& e, int move, int side, int depth, int32_t alpha, int32_t beta,
                    int32_t budget, Line& line, const int16_t* path_counts, uint8_t& flag,
                    const int16_t* wide_counts);
bool makes_four(const Engine& e, int cell, int side);
// Puts the stones of the search line that are still off the board on it, in the order
// they were played (each place_stone sees the board as it was when its stone was played).
void put_line_on_board(Engine& e);
// The budget each child of a node with count moves receives: the node's budget divided
// by its width, the width capped by the count and, for a forced reply, by the defence
// cells plus half of the other moves.
int32_t child_budget(const Engine& e, int32_t budget, int count, bool forced_reply,
                     int32_t defence_count);

}  // namespace pentad
