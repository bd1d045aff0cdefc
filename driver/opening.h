// Opening rules: the date rule, the book bonus, the second-move bonuses and the
// second-move variation.
#pragma once

#include "common/engine.h"

namespace pentad {

void prepare_opening(Engine& e);
void apply_opening_book(Engine& e);
int vary_second_move(Engine& e, int move);

}  // namespace pentad
