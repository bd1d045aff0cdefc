// Defence sets (stub until built).
#include "threats/defences.h"
namespace pentad {
template <int S> void defend_straight_four(Engine&, int, int16_t* l) { l[0] = 0; }
template <int S> void defend_double_four(Engine&, int, int16_t* l) { l[0] = 0; }
template <int S> bool defend_four_three(Engine&, int, int16_t*) { return false; }
template <int S> bool defend_combo_via_three(Engine&, int, int16_t*) { return false; }
template <int S> bool defend_combo_via_two(Engine&, int, int16_t*) { return false; }
#define PENTAD_INST(S) \
    template void defend_straight_four<S>(Engine&, int, int16_t*); \
    template void defend_double_four<S>(Engine&, int, int16_t*); \
    template bool defend_four_three<S>(Engine&, int, int16_t*); \
    template bool defend_combo_via_three<S>(Engine&, int, int16_t*); \
    template bool defend_combo_via_two<S>(Engine&, int, int16_t*);
PENTAD_INST(1)
PENTAD_INST(2)
}  // namespace pentad
