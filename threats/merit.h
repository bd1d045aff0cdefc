// Neighbourhood merit: marks for cells near the threat cells of lists 10, 12, 13 and 14.
#pragma once

#include "common/engine.h"

namespace pentad {

// Lines of level up to level_limit also make candidates of unmarked points; weaker lines
// only raise points already marked.
template <int S> void mark_own_fours(Engine& e, int level_limit);
template <int S> void mark_own_threes(Engine& e);
template <int S> void mark_opponent_fours(Engine& e, int level_limit);
template <int S> void mark_opponent_threes(Engine& e);

}  // namespace pentad
