// The width of a node by its node budget: the most moves the generator offers a node,
// and the share the node search divides its budget by. The thresholds are built once per
// search from the run's width base.
#pragma once

#include "common/engine.h"

namespace pentad {

extern const int32_t width_table[12];
void build_budget_thresholds(Engine& e);
int32_t width_for_budget(const Engine& e, int32_t budget);
// The width a generator request starts from: the root's own width at ply 0, else the
// width of the node's budget, three more at plies 1 and 2.
int32_t request_width(const Engine& e, int32_t budget, int ply);
// The width of a non-leaf node below the root whose generator fell back to the wide
// candidate marking, on a path where the first path counter is still 0.
constexpr int32_t WIDE_FALLBACK_WIDTH = 24;
inline bool wide_fallback(int ply, const int16_t* path_counts) { return ply > 0 && path_counts[0] == 0; }

}  // namespace pentad
