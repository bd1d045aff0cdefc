// Code-only trial stones for the threat detectors, and the ranking of the four lines
// through a cell by class. Both are the inner step of every detector and are defined
// inline here.
#pragma once

#include "board/place_stone.h"
#include "common/engine.h"

namespace pentad {

// Account for (undo) a stone of side S on cur_cell in the codes of the empty cells around
// it: the same walk as the neighbour update of a real stone, codes only. Line values and
// scores are not touched, so the scores keep describing the position without trial stones.
template <int S>
inline void trial_place(Engine& e) {
    uint16_t(&own)[CELLS][4] = own_codes<S>(e);
    uint16_t(&opp)[CELLS][4] = opp_codes<S>(e);
    detail::walk_window<+1, true>(e, e.cur_cell, [&](int q, int d, int own_step, int opp_step) {
        own[q][d] = static_cast<uint16_t>(own[q][d] + own_step);
        opp[q][d] = static_cast<uint16_t>(opp[q][d] + opp_step);
    });
}
template <int S>
inline void trial_remove(Engine& e) {
    uint16_t(&own)[CELLS][4] = own_codes<S>(e);
    uint16_t(&opp)[CELLS][4] = opp_codes<S>(e);
    detail::walk_window<-1, true>(e, e.cur_cell, [&](int q, int d, int own_step, int opp_step) {
        own[q][d] = static_cast<uint16_t>(own[q][d] + own_step);
        opp[q][d] = static_cast<uint16_t>(opp[q][d] + opp_step);
    });
}
inline void trial_place_x(Engine& e) { trial_place<SIDE_X>(e); }
inline void trial_place_o(Engine& e) { trial_place<SIDE_O>(e); }
inline void trial_remove_x(Engine& e) { trial_remove<SIDE_X>(e); }
inline void trial_remove_o(Engine& e) { trial_remove<SIDE_O>(e); }

// Full protocol: cur_cell, codes, then the board entry; to take back, cur_cell and the
// codes while the board still shows the stone, then the board entry. Trial stones are
// taken back in the reverse order of putting.
template <int S>
inline void put_trial_stone(Engine& e, int cell) {
    e.cur_cell = static_cast<int16_t>(cell);
    trial_place<S>(e);
    e.board[cell] = S;
}
template <int S>
inline void take_trial_stone(Engine& e, int cell) {
    e.cur_cell = static_cast<int16_t>(cell);
    trial_remove<S>(e);
    e.board[cell] = EMPTY;
}

// Ranks the four lines through the cell in S's view; fills ranked_class / ranked_dir
// (ascending class, ties in direction order 2, 3, 1, 0) and returns ranked_class[0].
// A fixed network: sort the pairs (dir 2, dir 3) and (dir 1, dir 0), then merge them
// unless they are already in order. Exchanges only on a strictly greater class keep
// equal classes in the starting order.
template <int S>
inline int rank_lines(Engine& e, int cell) {
    const uint16_t* code = own_codes<S>(e)[cell];
    int ca = e.line_class[code[2]], cb = e.line_class[code[3]];
    int cc = e.line_class[code[1]], cd = e.line_class[code[0]];
    int da = 2, db = 3, dc = 1, dd = 0;
    auto exchange = [](int& c1, int& d1, int& c2, int& d2) {
        if (c1 > c2) {
            int t = c1; c1 = c2; c2 = t;
            t = d1; d1 = d2; d2 = t;
        }
    };
    exchange(ca, da, cb, db);
    exchange(cc, dc, cd, dd);
    if (cb > cc) {
        int t = cb; cb = cc; cc = t;
        t = db; db = dc; dc = t;
        exchange(ca, da, cb, db);
        exchange(cc, dc, cd, dd);
        exchange(cb, db, cc, dc);
    }
    e.ranked_class[0] = static_cast<int8_t>(ca);
    e.ranked_class[1] = static_cast<int8_t>(cb);
    e.ranked_class[2] = static_cast<int8_t>(cc);
    e.ranked_class[3] = static_cast<int8_t>(cd);
    e.ranked_dir[0] = static_cast<int8_t>(da);
    e.ranked_dir[1] = static_cast<int8_t>(db);
    e.ranked_dir[2] = static_cast<int8_t>(dc);
    e.ranked_dir[3] = static_cast<int8_t>(dd);
    return ca;
}
inline int rank_lines_x(Engine& e, int cell) { return rank_lines<SIDE_X>(e, cell); }
inline int rank_lines_o(Engine& e, int cell) { return rank_lines<SIDE_O>(e, cell); }

}  // namespace pentad
