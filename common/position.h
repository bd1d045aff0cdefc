// The position and its incremental state: the board, the stones of each side as a bit
// per cell, the line code of every cell and direction in both views, and the two cell
// scores. Stone placement keeps it exact; trial stones change the board and the codes
// and are always taken back.
#pragma once

#include <cstdint>

#include "common/cell_bits.h"
#include "common/types.h"

namespace pentad {

// The stones of one side as a bit per cell.
constexpr int STONE_WORDS = CELL_WORDS;

struct Position {
    int32_t board[CELLS];
    uint64_t stone_bits[3][STONE_WORDS];  // by side (entry 0 unused), kept by place_stone
    uint16_t code_x[CELLS][4];
    uint16_t code_o[CELLS][4];
    int16_t score_x[CELLS + 1];  // the slot after the cells holds SCORE_SENTINEL
    int16_t score_o[CELLS + 1];
    int16_t saved_score_x[CELLS];  // a stone's cell keeps its scores here for the take-back
    int16_t saved_score_o[CELLS];
};

// Side-dependent views: S is 1 (X) or 2 (O).
template <int S> inline uint16_t (&own_codes(Position& p))[CELLS][4] {
    if constexpr (S == SIDE_X) return p.code_x; else return p.code_o;
}
template <int S> inline uint16_t (&opp_codes(Position& p))[CELLS][4] {
    if constexpr (S == SIDE_X) return p.code_o; else return p.code_x;
}
template <int S> inline const uint16_t (&own_codes(const Position& p))[CELLS][4] {
    if constexpr (S == SIDE_X) return p.code_x; else return p.code_o;
}
template <int S> inline const uint16_t (&opp_codes(const Position& p))[CELLS][4] {
    if constexpr (S == SIDE_X) return p.code_o; else return p.code_x;
}
template <int S> inline int16_t (&own_scores(Position& p))[CELLS + 1] {
    if constexpr (S == SIDE_X) return p.score_x; else return p.score_o;
}
template <int S> inline int16_t (&opp_scores(Position& p))[CELLS + 1] {
    if constexpr (S == SIDE_X) return p.score_o; else return p.score_x;
}
template <int S> inline const int16_t (&own_scores(const Position& p))[CELLS + 1] {
    if constexpr (S == SIDE_X) return p.score_x; else return p.score_o;
}
template <int S> inline const int16_t (&opp_scores(const Position& p))[CELLS + 1] {
    if constexpr (S == SIDE_X) return p.score_o; else return p.score_x;
}

}  // namespace pentad
