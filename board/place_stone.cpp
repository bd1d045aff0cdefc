// Stone placement (stub until built).
#include "board/place_stone.h"
namespace pentad {
void init_evaluation(Engine&) {}
void place_stone(Engine& e, int cell, int side) { e.board[cell] = side; }
template <int S, int Sigma> void update_neighbours(Engine&) {}
template <int S> int cell_score_from_codes(const Engine&, int) { return 0; }
template void update_neighbours<1, 1>(Engine&);
template void update_neighbours<2, 1>(Engine&);
template void update_neighbours<1, -1>(Engine&);
template void update_neighbours<2, -1>(Engine&);
template int cell_score_from_codes<1>(const Engine&, int);
template int cell_score_from_codes<2>(const Engine&, int);
}  // namespace pentad
