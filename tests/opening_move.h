// The empty-board move a run makes from a seed, with the random source written out
// independently of the engine: two draws, column first.
#pragma once

#include <cstdint>
#include <string>

namespace pentad::test {

inline std::string expected_opening_move(uint32_t seed) {
    uint32_t s = seed;
    auto draw = [&s] {
        s = s * 1103515245u + 12345u;
        return s >> 16;
    };
    const uint32_t column = 7 + draw() % 6;
    const uint32_t row = 7 + draw() % 6;
    return std::to_string(column) + "," + std::to_string(row);
}

}  // namespace pentad::test
