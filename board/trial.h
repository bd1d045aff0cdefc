// Code-only trial stones for the threat detectors, and the ranking of the four lines
// through a cell by class.
#pragma once

#include "common/engine.h"

namespace pentad {

// Account for (undo) a stone of side S on cur_cell in the codes of the empty cells around it.
template <int S> void trial_place(Engine& e);
template <int S> void trial_remove(Engine& e);
inline void trial_place_x(Engine& e) { trial_place<SIDE_X>(e); }
inline void trial_place_o(Engine& e) { trial_place<SIDE_O>(e); }
inline void trial_remove_x(Engine& e) { trial_remove<SIDE_X>(e); }
inline void trial_remove_o(Engine& e) { trial_remove<SIDE_O>(e); }

// Full protocol: cur_cell, codes, then the board entry (and the reverse to take back).
template <int S> void put_trial_stone(Engine& e, int cell);
template <int S> void take_trial_stone(Engine& e, int cell);

// Ranks the four lines through the cell in S's view; fills ranked_class / ranked_dir
// (ascending class, ties in direction order 2, 3, 1, 0) and returns ranked_class[0].
template <int S> int rank_lines(Engine& e, int cell);
inline int rank_lines_x(Engine& e, int cell) { return rank_lines<SIDE_X>(e, cell); }
inline int rank_lines_o(Engine& e, int cell) { return rank_lines<SIDE_O>(e, cell); }

}  // namespace pentad
