// Trial stones and ranking (stub until built).
#include "board/trial.h"
namespace pentad {
template <int S> void trial_place(Engine&) {}
template <int S> void trial_remove(Engine&) {}
template <int S> void put_trial_stone(Engine&, int) {}
template <int S> void take_trial_stone(Engine&, int) {}
template <int S> int rank_lines(Engine&, int) { return 99; }
#define PENTAD_INST(S) \
    template void trial_place<S>(Engine&); template void trial_remove<S>(Engine&); \
    template void put_trial_stone<S>(Engine&, int); template void take_trial_stone<S>(Engine&, int); \
    template int rank_lines<S>(Engine&, int);
PENTAD_INST(1)
PENTAD_INST(2)
}  // namespace pentad
