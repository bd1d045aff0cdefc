// Opening rules (stub until built).
#include "driver/opening.h"
namespace pentad {
void prepare_opening(Engine&) {}
void apply_opening_book(Engine& e) { e.game_record[e.move_number] = -1; }
int vary_second_move(Engine&, int move) { return move; }
}  // namespace pentad
