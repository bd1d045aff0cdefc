// Width helpers (stub until built).
#include "search/width.h"
namespace pentad {
const int32_t width_table[12] = {3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 7, 7};
void build_budget_thresholds(Engine&) {}
int32_t width_for_budget(const Engine&, int32_t) { return 3; }
void move_to_front(int16_t*, int) {}
void promote_move(int16_t*, int, int) {}
}  // namespace pentad
