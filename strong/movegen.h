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

// When the opponent has a four-three cell (a four and an open three at once), and
// neither side anything stronger: the cells that may stop it. A defence must take that
// one chance away (the first such cell found stands for all): the cell itself, a cell of
// the three's line that spoils the three, a cell of the four's line that spoils the four,
// or a cell next to the four's five point from which the side to move's block of it would
// make a four of its own. The side to move's own fours are not among them (the caller
// adds them). Returns the count; 0 when the block of the five point already makes a four
// for the side to move, so that no cell need be taken now.
int generate_four_three_defences(const Board& b, ScoredMove* out);

// The trained ordering score of a cell for side (strong/weights.h).
inline int32_t order_score(const Board& b, Sq s, int side) {
    const Weights& w = b.weights();
    return w.order_own[b.combo(s, side)] + w.order_their[b.combo(s, other(side))];
}

// Sorts by score, highest first; equal scores keep their order.
void sort_moves(ScoredMove* moves, int n);

}  // namespace pentad::strong
