// Candidate selection (stub until built).
#include "movegen/selection.h"
namespace pentad {
template <int S> void mark_fallback(Engine&) {}
template <int S> void select_moves(Engine&, GenRequest&) {}
template <int S> void select_leaf_moves(Engine&, GenRequest&) {}
template void mark_fallback<1>(Engine&); template void mark_fallback<2>(Engine&);
template void select_moves<1>(Engine&, GenRequest&); template void select_moves<2>(Engine&, GenRequest&);
template void select_leaf_moves<1>(Engine&, GenRequest&); template void select_leaf_moves<2>(Engine&, GenRequest&);
}  // namespace pentad
