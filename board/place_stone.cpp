// Stone placement and take-back. The neighbour update itself is inline in place_stone.h.
#include "board/place_stone.h"

namespace pentad {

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
