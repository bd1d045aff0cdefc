// The engine's only random source, a linear congruential generator.
#pragma once

#include "common/engine.h"

namespace pentad {

inline uint32_t rand16(uint32_t& state) {
    state = state * 1103515245u + 12345u;
    return state >> 16;
}
inline void seed_rand16(Engine& e, uint32_t s) { e.game.rand_state = s; }
inline uint32_t rand16(Engine& e) { return rand16(e.game.rand_state); }

}  // namespace pentad
