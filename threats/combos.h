// Winning-combination detectors: four-three confirmation and the two-step wins
// (four, forced block, four-three) for side S.
#pragma once

#include "common/engine.h"

namespace pentad {

// What a successful two-step test found: the forced reply e, the follow-up f, the five
// point h of the four that f makes, and the directions used.
struct ComboCells {
    int e, f, h;
    int dir_s;   // direction of the four f makes (dS / dF)
    int dir_f2;  // direction of S's second line at f (d1f), combo via three only
};

template <int S> bool confirm_four_three(Engine& e, int a, int16_t* moves);
// On success two trial stones stay on the board (S on a, the opponent on found.e).
template <int S> bool test_combo_via_three(Engine& e, int a, ComboCells& found);
template <int S> bool test_combo_via_two(Engine& e, int a, ComboCells& found);
template <int S> bool combo_via_three(Engine& e, int16_t* moves);
template <int S> bool combo_via_two(Engine& e, int16_t* moves);

}  // namespace pentad
