// Candidate marking, the final selection of moves and the static value of leaf nodes.
#pragma once

#include "common/engine.h"

namespace pentad {

template <int S> void mark_fallback(Engine& e);
template <int S> void select_moves(Engine& e, GenRequest& req);
template <int S> void select_leaf_moves(Engine& e, GenRequest& req);

}  // namespace pentad
