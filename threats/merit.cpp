// Neighbourhood merit (stub until built).
#include "threats/merit.h"
namespace pentad {
template <int S> void mark_own_fours(Engine&, int) {}
template <int S> void mark_own_threes(Engine&) {}
template <int S> void mark_opponent_fours(Engine&, int) {}
template <int S> void mark_opponent_threes(Engine&) {}
template <int S> void damp_near_five_point(Engine&, int, int, int) {}
#define PENTAD_INST(S) \
    template void mark_own_fours<S>(Engine&, int); template void mark_own_threes<S>(Engine&); \
    template void mark_opponent_fours<S>(Engine&, int); template void mark_opponent_threes<S>(Engine&); \
    template void damp_near_five_point<S>(Engine&, int, int, int);
PENTAD_INST(1)
PENTAD_INST(2)
}  // namespace pentad
