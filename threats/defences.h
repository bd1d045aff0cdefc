// Defence sets: for one threat cell a of the opponent of S (the defender, side to move),
// the cells that answer that threat. Lists are int16 cell lists able to hold every cell.
#pragma once

#include "common/engine.h"

namespace pentad {

template <int S> void defend_straight_four(Engine& e, int a, int16_t* list);
template <int S> void defend_double_four(Engine& e, int a, int16_t* list);
template <int S> bool defend_four_three(Engine& e, int a, int16_t* list);
template <int S> bool defend_combo_via_three(Engine& e, int a, int16_t* list);
template <int S> bool defend_combo_via_two(Engine& e, int a, int16_t* list);

}  // namespace pentad
