// The recursive node search below the root.
#pragma once

#include "common/engine.h"

namespace pentad {

// A node: the move just played (by the opponent of side), the side to move, and the
// node's distance from the root (a root move has depth 1).
struct NodeMove {
    int move;
    int side;
    int depth;
};

// The search window, from the side to move's point of view; alpha below beta.
struct Window {
    int32_t alpha;
    int32_t beta;
};

// What a node returns: its value for the side to move (fail-hard below: alpha itself
// when no move improves it), and whether its move made a four, that is whether the side
// to move must block a five.
struct NodeResult {
    int32_t value;
    bool made_four;
};

// The node search, with the counters of its line (the node's own copy). Leaves the
// position and the search line as it found them; the line buffer holds the best line
// found below the node, or what it held when no move improved alpha.
NodeResult search_node(Engine& e, NodeMove node, Window window, int32_t budget, Line& line,
                       LineCounts counts);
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
