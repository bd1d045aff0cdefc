// The search entry and the root search.
#pragma once

#include "common/engine.h"

namespace pentad {

// The run constants of the exact engine, set by the turn driver before each decision.
constexpr int32_t ROOT_BUDGET = 500000;  // node budget of each root move
constexpr int32_t WIDTH_BASE = 3;        // ratio of one budget threshold to the next
constexpr int32_t ROOT_WIDTH = 32;       // most moves the generator offers at the root
constexpr int32_t DEPTH_LIMIT = 21;      // plies searched before only lost lines go on

// Moves a leaf selection keeps: 12, or 16 from move 12 on.
constexpr int32_t leaf_width_for(int32_t move_number) { return move_number < 12 ? 12 : 16; }

void think(Engine& e);
// The settings of one root search of side, made before the root's first generator call:
// the root's line counters, no extension open, the budget thresholds and the root side.
void set_up_root(Engine& e, int side);
void search_root(Engine& e, int side);

}  // namespace pentad
