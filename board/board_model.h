// The board model: the board geometry (reach counts, dir_step, digit weights), the mask
// tables, the line relation of any two cells, and the empty board.
#pragma once

#include "common/position.h"
#include "common/tables.h"
#include "common/types.h"

namespace pentad {

inline bool off_board(int x, int y) { return x < 0 || y < 0 || x >= BOARD_SIZE || y >= BOARD_SIZE; }

// Reach tables, dir_step, digit weights, candidate_threshold, bit_count, mask_offsets,
// mask_cell_delta.
void build_board_tables(Tables& t);
// The line relation of cell i to cell j, from their coordinates: the direction of a line
// through both and the signed number of steps from j to i along it (i = j + distance ·
// dir_step[dir]); {21, 0} when no line joins them. Where several tests match (only for
// i = j), the last of row, column, anti-diagonal, diagonal holds: a cell lies on the
// diagonal with itself at distance 0. Computed where it is read, instead of a table of
// every pair, which would cost its build at every start.
inline LineRelation line_relation(int i, int j) {
    const int xi = i % BOARD_SIZE, yi = i / BOARD_SIZE;
    const int xj = j % BOARD_SIZE, yj = j / BOARD_SIZE;
    if (xi - yi == xj - yj) return {static_cast<int16_t>(yi - yj), 1};
    if (xi + yi == xj + yj) return {static_cast<int16_t>(yi - yj), 3};
    if (yi == yj) return {static_cast<int16_t>(xi - xj), 0};
    if (xi == xj) return {static_cast<int16_t>(yi - yj), 2};
    return {21, 0};
}
// The empty board: no stone, every code of every cell at its edge-only value, the scores
// of the empty board and the sentinel slots. The tables must be built.
void set_empty_board(Position& pos, const Tables& t);
// The edge-only code of a cell in a direction (both views).
uint16_t edge_code(const Tables& t, int cell, int dir);

}  // namespace pentad
