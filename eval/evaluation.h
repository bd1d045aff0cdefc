// The evaluation: the value of a line from its class, the score of an empty cell from
// its four lines in both views, and the static value of a leaf. The stone placement
// (board/place_stone.h) keeps the cell scores by the same rule, incrementally, and the
// candidate selection (movegen/selection.h) sums the leaf value over the cells it takes.
#pragma once

#include <cstdint>

#include "common/engine.h"

namespace pentad {

// line_value of every code: the value of its class's level plus that of its rest.
void init_line_values(Tables& t);

// A cell's score for a side counts each of its lines twice in that side's view and once
// in the other's: what a stone there makes, and what it spoils.
constexpr int OWN_VIEW_WEIGHT = 2;
// The change of a cell's score from the changes of a line's value in the two views.
inline int score_change(int own_change, int other_change) { return OWN_VIEW_WEIGHT * own_change + other_change; }

// The score of an empty cell for side S from its codes.
template <int S>
inline int cell_score_from_codes(const Position& pos, const Tables& t, int cell) {
    const uint16_t* own = own_codes<S>(pos)[cell];
    const uint16_t* opp = opp_codes<S>(pos)[cell];
    int sum = 0;
    for (int d = 0; d < 4; ++d) sum += score_change(t.line_value[own[d]], t.line_value[opp[d]]);
    return sum;
}
// Scores every empty cell from its codes.
void score_empty_cells(Position& pos, const Tables& t);

// The static value of a leaf for the side to move, summed over the cells its selection
// takes: its candidates' marks less twice their defensive share and less the
// opponent's score there, against the opponent's scores, each side's other fours
// weighing against it; the path term is added at the end.
class LeafValue {
public:
    LeafValue(const Params& p, int own_fours, int opp_fours)
        : own_(-p.leaf_four_weight * own_fours), opp_(-p.leaf_four_weight * opp_fours) {}
    // A cell taken, with its mark, its defence mark and the opponent's score (16-bit
    // values read unsigned, as the marks wrap around).
    void take(int16_t mark, int16_t defence_mark, int16_t opp_score) {
        const int32_t m = static_cast<uint16_t>(mark);
        const int32_t d = static_cast<uint16_t>(defence_mark);
        const int32_t s = static_cast<uint16_t>(opp_score);
        own_ += m - 2 * d - s;
        opp_ += s;
    }
    int32_t value() const { return own_ - opp_; }

private:
    int32_t own_, opp_;
};

// The part of a leaf value that comes from the path: the root side's path counter weighs
// against the root side, whoever is to move at the leaf.
inline int32_t leaf_path_term(const Engine& e, int side, const int16_t* path_counts) {
    const int32_t term = e.tables.params.path_weight * path_counts[e.search.root_side];
    return side == e.search.root_side ? -term : term;
}

}  // namespace pentad
