// The recursive node search below the root.
#pragma once

#include "common/engine.h"

namespace pentad {

int32_t search_node(Engine& e, int move, int side, int depth, int32_t alpha, int32_t beta,
                    int32_t budget, Line& line, const int16_t* path_counts, uint8_t& flag,
                    const int16_t* wide_counts);
bool makes_four(const Engine& e, int cell, int side);

}  // namespace pentad
