// The width of a node by its node budget: the most moves the generator offers a node,
// and the share the node search divides its budget by. The thresholds are built once per
// search from the run's width base.
#pragma once

#include "common/engine.h"

namespace pentad {

extern const int32_t width_table[12];
void build_budget_thresholds(Engine& e);
int32_t width_for_budget(const Engine& e, int32_t budget);

}  // namespace pentad
