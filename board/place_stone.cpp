// Stone placement and take-back, and the evaluation of the empty board.
// The neighbour update itself is inline in place_stone.h.
#include "board/place_stone.h"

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

void place_stone(Position& pos, const Tables& t, int cell, int side) {
    if (side != EMPTY) {
        // The neighbours are updated while the board still shows the cell empty; the
        // cell's own scores are kept for the take-back.
        if (side == SIDE_X) update_neighbours<SIDE_X, +1>(pos, t, cell);
        else update_neighbours<SIDE_O, +1>(pos, t, cell);
        pos.saved_score_x[cell] = pos.score_x[cell];
        add_cell(pos.stone_bits[side], cell);
        pos.board[cell] = side;
        pos.score_x[cell] = 0;
        pos.saved_score_o[cell] = pos.score_o[cell];
        pos.score_o[cell] = 0;
    } else {
        // Taking back: the board still shows the stone during the update. The cell's
        // codes were frozen while it was occupied and are exact again now.
        if (pos.board[cell] == SIDE_X) update_neighbours<SIDE_X, -1>(pos, t, cell);
        else update_neighbours<SIDE_O, -1>(pos, t, cell);
        remove_cell(pos.stone_bits[pos.board[cell]], cell);
        pos.board[cell] = EMPTY;
        pos.score_x[cell] = pos.saved_score_x[cell];
        pos.score_o[cell] = pos.saved_score_o[cell];
    }
}

}  // namespace pentad
