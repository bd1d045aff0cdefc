// Sets of cells as a bit per cell in 64-bit words: the stone sets of the position, and the
// cell sets a routine builds for a moment.
#pragma once

#include <cstdint>

#include "common/types.h"

namespace pentad {

constexpr int CELL_WORDS = (CELLS + 63) / 64;

inline uint64_t cell_bit(int cell) { return uint64_t{1} << (cell & 63); }
inline void add_cell(uint64_t* set, int cell) { set[cell >> 6] |= cell_bit(cell); }
inline void remove_cell(uint64_t* set, int cell) { set[cell >> 6] &= ~cell_bit(cell); }
inline bool has_cell(const uint64_t* set, int cell) { return (set[cell >> 6] & cell_bit(cell)) != 0; }

}  // namespace pentad
