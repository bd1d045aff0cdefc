// Board model tables (stub until built).
#include "board/board_model.h"
namespace pentad {
void build_board_tables(Engine&) {}
void build_line_relation(Engine&) {}
void set_empty_board(Engine&) {}
uint16_t edge_code(const Engine&, int, int) { return 0; }
}  // namespace pentad
