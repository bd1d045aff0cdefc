// The search entry and the root search.
#pragma once

#include "common/engine.h"

namespace pentad {

// How the root chose its move (root_decision): by the search's value, or in a position
// decided without one.
constexpr uint8_t ROOT_SEARCHED = 0;  // best_score is the searched value
constexpr uint8_t ROOT_WIN = 1;       // a win found at once, no search
constexpr uint8_t ROOT_SINGLE = 2;    // a single candidate, no search
constexpr uint8_t ROOT_QUIET = 3;     // a quiet position: nothing to search
constexpr uint8_t ROOT_LOST = 4;      // no candidate defends: the first cell examined
constexpr uint8_t ROOT_BOOK = 5;      // the book move played outright
constexpr uint8_t ROOT_UNVALUED = 6;  // the clock ran out inside the first move's search

void think(Engine& e);
void search_root(Engine& e, int side);

}  // namespace pentad
