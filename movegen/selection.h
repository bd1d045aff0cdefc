// Candidate marking, the final selection of moves and the static value of leaf nodes.
#pragma once

#include "common/engine.h"

namespace pentad {

template <int S> void mark_fallback(Engine& e);
template <int S> void select_moves(Engine& e, GenRequest& req);
template <int S> void select_leaf_moves(Engine& e, GenRequest& req);

// The part of a leaf value that comes from the path: the root side's path counter weighs
// against the root side, whoever is to move at the leaf.
inline int32_t leaf_path_term(const Engine& e, int side, const int16_t* path_counts) {
    const int32_t term = e.tables.params.path_weight * path_counts[e.search.root_side];
    return side == e.search.root_side ? -term : term;
}

}  // namespace pentad
