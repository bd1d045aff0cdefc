// The strong brain's basic types: a padded board grid, the two sides, the four line
// directions and the value scale. The grid has a wall of four cells around the 20 x 20
// board, so that every line window of a board cell (four cells each way) stays inside the
// array and sees the edge as a wall stone.
#pragma once

#include <cstdint>

namespace pentad::strong {

constexpr int SIZE = 20;
constexpr int PAD = 4;
constexpr int STRIDE = SIZE + 2 * PAD;
constexpr int GRID = STRIDE * STRIDE;
constexpr int CELLS = SIZE * SIZE;
constexpr int DIRS = 4;
constexpr int WINDOW = 4;  // cells each way that a line pattern reads

// Index steps of the row, the diagonal (x + 1, y + 1), the column and the anti-diagonal
// (x - 1, y + 1): the directions of the exact engine, in its order.
constexpr int DIR_STEP[DIRS] = {1, STRIDE + 1, STRIDE, STRIDE - 1};

// A grid index; NO_SQ for no cell.
using Sq = int16_t;
constexpr Sq NO_SQ = -1;

constexpr Sq make_sq(int x, int y) { return static_cast<Sq>((y + PAD) * STRIDE + x + PAD); }
constexpr int sq_x(Sq s) { return s % STRIDE - PAD; }
constexpr int sq_y(Sq s) { return s / STRIDE - PAD; }
// The exact engine's cell number, 20 * row + column.
constexpr Sq cell_to_sq(int cell) { return make_sq(cell % SIZE, cell / SIZE); }
constexpr int sq_to_cell(Sq s) { return SIZE * sq_y(s) + sq_x(s); }
constexpr bool on_board(int x, int y) { return x >= 0 && x < SIZE && y >= 0 && y < SIZE; }

// The contents of a grid cell. A side's stone is its side index plus one.
enum Stone : uint8_t { EMPTY = 0, FIRST_STONE = 1, SECOND_STONE = 2, WALL = 3 };

// Sides are 0 (the side that moved first) and 1.
constexpr int SIDES = 2;
constexpr int other(int side) { return side ^ 1; }
constexpr Stone stone_of(int side) { return static_cast<Stone>(side + 1); }

// Values are from the side to move's point of view. A five made at ply p from the root
// (the root's own move being ply 1) is worth WIN - p, a loss -(WIN - p); values of
// magnitude DECIDED or more are forced results, below that the evaluation's.
using Value = int32_t;
constexpr Value WIN = 32000;
constexpr Value DECIDED = 20000;
constexpr Value EVAL_LIMIT = DECIDED - 1;
constexpr Value INFINITE = 32001;

constexpr int MAX_PLY = 120;
constexpr int MAX_MOVES = CELLS;

constexpr Value win_in(int ply) { return WIN - ply; }
constexpr Value loss_in(int ply) { return -WIN + ply; }
constexpr bool is_decided(Value v) { return v >= DECIDED || v <= -DECIDED; }

}  // namespace pentad::strong
