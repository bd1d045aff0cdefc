// The engine's only random source, a linear congruential generator.
#pragma once

#include "common/engine.h"

namespace pentad {

inline void seed_rand16(Engine& e, uint32_t s) { e.rand_state = s; }
inline uint32_t rand16(Engine& e) {
    e.rand_state = e.rand_state * 1103515245u + 12345u;
    return e.rand_state >> 16;
}

}  // namespace pentad
