// The line values and the scores of the empty board (see evaluation.h).
#include "eval/evaluation.h"

namespace pentad {

void init_line_values(Tables& t) {
    const int32_t* level_value = t.params.level_value;
    for (int code = 0; code < CODES; ++code) {
        const int cls = t.line_class[code];
        t.line_value[code] = static_cast<int16_t>(level_value[level_of(cls)] + level_value[rest_of(cls)]);
    }
}

void score_empty_cells(Position& pos, const Tables& t) {
    for (int c = 0; c < CELLS; ++c) {
        if (pos.board[c] != EMPTY) continue;
        pos.score_x[c] = static_cast<int16_t>(cell_score_from_codes<SIDE_X>(pos, t, c));
        pos.score_o[c] = static_cast<int16_t>(cell_score_from_codes<SIDE_O>(pos, t, c));
    }
}

}  // namespace pentad
