// Stone placement and take-back with the incremental update of line codes and cell scores
// (by the rule of eval/evaluation.h). The neighbour walk is defined here, inline, because
// the search and the threat detectors run it at every node.
#pragma once

#include "common/engine.h"
#include "eval/evaluation.h"

namespace pentad {

// Side 1 or 2 puts a stone on the empty cell; side 0 takes back the stone on the cell.
void place_stone(Position& pos, const Tables& t, int cell, int side);
inline void place_stone(Engine& e, int cell, int side) { place_stone(e.pos, e.tables, cell, side); }
inline void remove_stone(Engine& e, int cell) { place_stone(e.pos, e.tables, cell, EMPTY); }

namespace detail {

// Visits the empty on-board cells q within four cells of p on the four lines through p:
// first the cells behind p for directions 0..3, then the cells ahead for directions 0..3,
// each line by increasing distance. Occupied cells are skipped and the walk goes on past
// them. visit(q, d, own_step, opp_step) receives the code changes of q's window digit
// for p: own_step in the view of the stone's side, opp_step in the other view, taken
// from the weight tables (behind p: p is ahead of q; ahead of p: p is behind q).
//
// LocalWeights copies the sixteen weights into locals first. The visits store 16-bit
// values that the compiler must assume may overwrite the 16-bit weight tables; for the
// code-only trial visits the copy is measurably faster, for the scoring visits (more
// live values) reading the tables in place is.
template <int Sigma, bool LocalWeights, class Visit>
inline void walk_window(const Tables& t, const Position& pos, int p, Visit&& visit) {
    const int16_t* own_b = Sigma > 0 ? t.weight_ahead : t.weight_ahead_neg;
    const int16_t* opp_b = Sigma > 0 ? t.weight_ahead2 : t.weight_ahead2_neg;
    const int16_t* own_f = Sigma > 0 ? t.weight_behind : t.weight_behind_neg;
    const int16_t* opp_f = Sigma > 0 ? t.weight_behind2 : t.weight_behind2_neg;
    auto walk = [&](const auto& ob, const auto& tb, const auto& of, const auto& tf) {
        for (int d = 0; d < 4; ++d) {
            const int step = t.dir_step[d];
            const int n = t.reach_back[p][d];
            int q = p;
            for (int k = 1; k <= n; ++k) {
                q -= step;
                if (pos.board[q] == EMPTY) visit(q, d, ob[k], tb[k]);
            }
        }
        for (int d = 0; d < 4; ++d) {
            const int step = t.dir_step[d];
            const int n = t.reach_fwd[p][d];
            int q = p;
            for (int k = 1; k <= n; ++k) {
                q += step;
                if (pos.board[q] == EMPTY) visit(q, d, of[k], tf[k]);
            }
        }
    };
    if constexpr (LocalWeights) {
        int ob[5], tb[5], of[5], tf[5];
        for (int k = 0; k <= 4; ++k) ob[k] = own_b[k], tb[k] = opp_b[k], of[k] = own_f[k], tf[k] = opp_f[k];
        walk(ob, tb, of, tf);
    } else {
        walk(own_b, opp_b, own_f, opp_f);
    }
}

}  // namespace detail

// Neighbour update for a stone of side S put on (Sigma +1) or taken from (Sigma -1)
// cell: every empty cell sharing a line window with it gets both codes stepped and the
// line-value differences added to both scores (own view twice, other view once). The
// board still shows the cell as it was before the change.
template <int S, int Sigma>
inline void update_neighbours(Position& pos, const Tables& t, int cell) {
    uint16_t(&own)[CELLS][4] = own_codes<S>(pos);
    uint16_t(&opp)[CELLS][4] = opp_codes<S>(pos);
    int16_t(&own_score)[CELLS + 1] = own_scores<S>(pos);
    int16_t(&opp_score)[CELLS + 1] = opp_scores<S>(pos);
    const int16_t* value = t.line_value;
    detail::walk_window<Sigma, false>(t, pos, cell, [&](int q, int d, int own_step, int opp_step) {
        const int own_old = own[q][d];
        const int own_new = static_cast<uint16_t>(own_old + own_step);
        own[q][d] = static_cast<uint16_t>(own_new);
        const int dm = value[own_new] - value[own_old];
        const int opp_old = opp[q][d];
        const int opp_new = static_cast<uint16_t>(opp_old + opp_step);
        opp[q][d] = static_cast<uint16_t>(opp_new);
        const int dt = value[opp_new] - value[opp_old];
        own_score[q] = static_cast<int16_t>(own_score[q] + score_change(dm, dt));
        opp_score[q] = static_cast<int16_t>(opp_score[q] + score_change(dt, dm));
    });
}

}  // namespace pentad
