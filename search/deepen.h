// The deepening mode of the root search: after the search at the engine's own budget,
// the root is searched again at larger budgets while the time limit leaves room.
#pragma once

#include "common/engine.h"

namespace pentad {

constexpr int32_t DEEPEN_FACTOR = 4;             // each search has four times the budget
constexpr int32_t DEEPEN_MAX_BUDGET = 128000000; // no search beyond this root budget

// The root search of the side at root_budget, then, while the next search is expected to
// end before the time limit, again at DEEPEN_FACTOR times the budget. The result of the
// last search that finished is played; a search cut by the clock is discarded. Records
// every search in deepening and the budget of the played result in budget_reached.
void search_root_deepening(Engine& e, int side);

// The expected milliseconds of the search after the last one recorded: its time scaled
// by the growth of the nodes from the search before (2.5 when there is only one).
int64_t next_search_ms(const Engine& e);

}  // namespace pentad
