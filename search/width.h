// Search width by node budget, and the two move-list reorderings of the searches.
#pragma once

#include "common/engine.h"

namespace pentad {

extern const int32_t width_table[12];
void build_budget_thresholds(Engine& e);
int32_t width_for_budget(const Engine& e, int32_t budget);
void move_to_front(int16_t* list, int cell);
void promote_move(int16_t* list, int position, int cell);

}  // namespace pentad
