// The two move-list reorderings of the searches.
#pragma once

#include "common/engine.h"

namespace pentad {

void move_to_front(int16_t* list, int cell);
void promote_move(int16_t* list, int position, int cell);

}  // namespace pentad
