// Candidate marking and the final selection of moves, with the static value of leaf nodes
// (eval/evaluation.h).
#pragma once

#include "common/engine.h"

namespace pentad {

template <int S> void mark_fallback(Engine& e);
template <int S> void select_moves(Engine& e, GenRequest& req);
template <int S> void select_leaf_moves(Engine& e, GenRequest& req);

}  // namespace pentad
