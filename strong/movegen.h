// Move generation by threats. The search asks for one of three sets, by what the
// position demands:
// - all candidates, when neither side threatens anything that must be answered;
// - the defences and own fours, when the opponent can make an open four (or two fours)
//   next move: only a cell that takes every such chance away, or a four of one's own
//   that forces an answer first, can keep the game;
// - own fours only, for the threat searches.
// Each move comes with an ordering score from the threats it makes and spoils.
#pragma once

#include <cstdint>

#include "strong/board.h"

namespace pentad::strong {

struct ScoredMove {
    Sq sq;
    int32_t score;
};

// Ordering score of a move of side: what it makes for side, what it takes from the other.
int32_t move_score(const Board& b, Sq s, int side);

// Every candidate cell (empty, near a stone) of the side to move. Returns the count.
int generate_all(const Board& b, ScoredMove* out);

// The side to move's cells whose threat lies in [low, high] (low at least
// FIRST_TRACKED). Returns the count.
int generate_threats(const Board& b, Threat low, Threat high, ScoredMove* out);

// When the opponent has cells of THREAT_WIN_FOUR (and neither side a five point): the
// cells that leave the opponent none, then the side to move's fours that are not among
// them. Returns the count; 0 means the side to move cannot stop the open four.
int generate_defences(Board& b, ScoredMove* out);

// Sorts by score, highest first; equal scores keep their order.
void sort_moves(ScoredMove* moves, int n);

}  // namespace pentad::strong
