// The board model: cell coordinates, reach counts, digit weights, the line relation
// of any two cells, and the edge-only line codes of the empty board.
#pragma once

#include "common/engine.h"

namespace pentad {

inline bool off_board(int x, int y) { return x < 0 || y < 0 || x >= BOARD_SIZE || y >= BOARD_SIZE; }

// Coordinate and reach tables, dir_step, digit weights, class digit tables, sentinels,
// candidate_threshold, bit_count, mask_offsets, mask_cell_delta.
void build_board_tables(Engine& e);
void build_line_relation(Engine& e);
// Every board entry 0 and every code of every cell set to its edge-only value.
void set_empty_board(Engine& e);
// The edge-only code of a cell in a direction (both views).
uint16_t edge_code(const Engine& e, int cell, int dir);

}  // namespace pentad
