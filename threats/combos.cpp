// Combination detectors (stub until built).
#include "threats/combos.h"
namespace pentad {
template <int S> bool confirm_four_three(Engine&, int, int16_t*) { return false; }
template <int S> bool test_combo_via_three(Engine&, int, ComboCells&) { return false; }
template <int S> bool test_combo_via_two(Engine&, int, ComboCells&) { return false; }
template <int S> bool combo_via_three(Engine&, int16_t*) { return false; }
template <int S> bool combo_via_two(Engine&, int16_t*) { return false; }
#define PENTAD_INST(S) \
    template bool confirm_four_three<S>(Engine&, int, int16_t*); \
    template bool test_combo_via_three<S>(Engine&, int, ComboCells&); \
    template bool test_combo_via_two<S>(Engine&, int, ComboCells&); \
    template bool combo_via_three<S>(Engine&, int16_t*); template bool combo_via_two<S>(Engine&, int16_t*);
PENTAD_INST(1)
PENTAD_INST(2)
}  // namespace pentad
