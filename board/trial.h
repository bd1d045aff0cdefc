// Code-only trial stones for the threat detectors, and the ranking of the four lines
// through a cell by class. Both are the inner step of every detector and are defined
// inline here.
#pragma once

#include "board/place_stone.h"
#include "common/engine.h"

namespace pentad {

// Account for (undo) a stone of side S on cell in the codes of the empty cells around it:
// the same walk as the neighbour update of a real stone, codes only. Line values and
// scores are not touched, so the scores keep describing the position without trial stones.
template <int S>
inline void trial_place(Engine& e, int cell) {
    uint16_t(&own)[CELLS][4] = own_codes<S>(e.pos);
    uint16_t(&opp)[CELLS][4] = opp_codes<S>(e.pos);
    detail::walk_window<+1, true>(e.tables, e.pos, cell, [&](int q, int d, int own_step, int opp_step) {
        own[q][d] = static_cast<uint16_t>(own[q][d] + own_step);
        opp[q][d] = static_cast<uint16_t>(opp[q][d] + opp_step);
    });
}
template <int S>
inline void trial_remove(Engine& e, int cell) {
    uint16_t(&own)[CELLS][4] = own_codes<S>(e.pos);
    uint16_t(&opp)[CELLS][4] = opp_codes<S>(e.pos);
    detail::walk_window<-1, true>(e.tables, e.pos, cell, [&](int q, int d, int own_step, int opp_step) {
        own[q][d] = static_cast<uint16_t>(own[q][d] + own_step);
        opp[q][d] = static_cast<uint16_t>(opp[q][d] + opp_step);
    });
}

// Full protocol: the codes, then the board entry; to take back, the codes while the board
// still shows the stone, then the board entry. Trial stones are taken back in the reverse
// order of putting.
template <int S>
inline void put_trial_stone(Engine& e, int cell) {
    trial_place<S>(e, cell);
    e.pos.board[cell] = S;
}
template <int S>
inline void take_trial_stone(Engine& e, int cell) {
    trial_remove<S>(e, cell);
    e.pos.board[cell] = EMPTY;
}

// The four lines through a cell in one side's view, by ascending class (ties in direction
// order 2, 3, 1, 0): ranked_class[0] is the strongest line's class, ranked_dir[k] the
// direction of the line of ranked_class[k].
struct LineRanking {
    int8_t ranked_class[4];
    int8_t ranked_dir[4];
};

// Ranks the four lines through the cell in S's view. That is a stable sort, so each line
// gets a distinct key, its class above its place in the tie order, and a min/max network
// sorts the keys without a data-dependent branch (the exchanges of a stable network
// mispredict too often at this rate of calls).
template <int S>
inline LineRanking rank_lines(const Engine& e, int cell) {
    const uint16_t* code = own_codes<S>(e.pos)[cell];
    const uint8_t* line_class = e.tables.line_class;
    int k0 = line_class[code[2]] << 2 | 0;
    int k1 = line_class[code[3]] << 2 | 1;
    int k2 = line_class[code[1]] << 2 | 2;
    int k3 = line_class[code[0]] << 2 | 3;
    auto order = [](int& lo, int& hi) {
        const int a = lo, b = hi;
        lo = a < b ? a : b;
        hi = a < b ? b : a;
    };
    order(k0, k1);
    order(k2, k3);
    order(k0, k2);
    order(k1, k3);
    order(k1, k2);
    // Tie places 0..3 back to directions 2, 3, 1, 0, a nibble each.
    auto dir = [](int k) { return static_cast<int8_t>((0x0132 >> (4 * (k & 3))) & 15); };
    return LineRanking{{static_cast<int8_t>(k0 >> 2), static_cast<int8_t>(k1 >> 2), static_cast<int8_t>(k2 >> 2),
                        static_cast<int8_t>(k3 >> 2)},
                       {dir(k0), dir(k1), dir(k2), dir(k3)}};
}
// The class of the strongest line through the cell in S's view.
template <int S>
inline int best_class(const Engine& e, int cell) {
    return rank_lines<S>(e, cell).ranked_class[0];
}

}  // namespace pentad
