// Stone placement and take-back, and the start-up evaluation of the empty board.
// The neighbour update itself is inline in place_stone.h.
#include "board/place_stone.h"

namespace pentad {

void init_evaluation(Engine& e) {
    const int32_t* level_value = e.params.level_value;
    for (int code = 0; code < CODES; ++code) {
        const int cls = e.line_class[code];
        e.line_value[code] = static_cast<int16_t>(level_value[cls / 10] + level_value[cls % 10]);
    }
    for (int c = 0; c < CELLS; ++c) {
        if (e.board[c] != EMPTY) continue;
        e.score_x[c] = static_cast<int16_t>(cell_score_from_codes<SIDE_X>(e, c));
        e.score_o[c] = static_cast<int16_t>(cell_score_from_codes<SIDE_O>(e, c));
    }
}

void place_stone(Engine& e, int cell, int side) {
    e.cur_cell = static_cast<int16_t>(cell);
    if (side != EMPTY) {
        // The neighbours are updated while the board still shows the cell empty; the
        // cell's own scores are kept for the take-back.
        if (side == SIDE_X) update_neighbours<SIDE_X, +1>(e);
        else update_neighbours<SIDE_O, +1>(e);
        e.saved_score_x[cell] = e.score_x[cell];
        e.stone_bits[side][cell >> 6] |= uint64_t{1} << (cell & 63);
        e.board[cell] = side;
        e.score_x[cell] = 0;
        e.saved_score_o[cell] = e.score_o[cell];
        e.score_o[cell] = 0;
    } else {
        // Taking back: the board still shows the stone during the update. The cell's
        // codes were frozen while it was occupied and are exact again now.
        if (e.board[cell] == SIDE_X) update_neighbours<SIDE_X, -1>(e);
        else update_neighbours<SIDE_O, -1>(e);
        e.stone_bits[e.board[cell]][cell >> 6] &= ~(uint64_t{1} << (cell & 63));
        e.board[cell] = EMPTY;
        e.score_x[cell] = e.saved_score_x[cell];
        e.score_o[cell] = e.saved_score_o[cell];
    }
}

}  // namespace pentad
