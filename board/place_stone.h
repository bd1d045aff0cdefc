// Stone placement and take-back with the incremental update of line codes and cell scores.
#pragma once

#include "common/engine.h"

namespace pentad {

// Fills line_value from line_class and the level values, and scores every empty cell.
void init_evaluation(Engine& e);
// Side 1 or 2 puts a stone on the empty cell; side 0 takes back the stone on the cell.
void place_stone(Engine& e, int cell, int side);
inline void remove_stone(Engine& e, int cell) { place_stone(e, cell, EMPTY); }

// Neighbour update for a stone of side S put on (Sigma +1) or taken from (Sigma -1) cur_cell.
template <int S, int Sigma> void update_neighbours(Engine& e);
inline void update_place_x(Engine& e) { update_neighbours<SIDE_X, +1>(e); }
inline void update_place_o(Engine& e) { update_neighbours<SIDE_O, +1>(e); }
inline void update_remove_x(Engine& e) { update_neighbours<SIDE_X, -1>(e); }
inline void update_remove_o(Engine& e) { update_neighbours<SIDE_O, -1>(e); }

// The score of an empty cell for side S computed from its codes (used to check the
// incremental state).
template <int S> int cell_score_from_codes(const Engine& e, int cell);

}  // namespace pentad
