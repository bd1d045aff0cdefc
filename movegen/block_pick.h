// The four-best pick guided by block maxima. The triage runs twelve picks per generator
// call over two score arrays that change only where a pick's cells are taken; a copy of
// each array with the maximum of every block of sixteen cells lets a pick bound the
// fourth best value from the 25 block maxima and then read only the few blocks that can
// hold the four, instead of scanning all 400 cells twice. The copy is changed a whole
// vector at a time, so that the next pick's loads never wait for a narrow store. The
// result is exactly that of pick_top4 over the array the copy mirrors.
#pragma once

#include <cstdint>

#include "common/engine.h"
#include "movegen/gen_interface.h"

namespace pentad {

class BlockPick {
public:
    static constexpr int BLOCK = 16;
    static constexpr int BLOCKS = CELLS / BLOCK;  // 25

    // Copies values[0..399] and builds the block maxima.
    void build(const int16_t* values);
    // The cell's value becomes 0: the triage took it, or the selection its mark.
    void zero(int cell);
    const int16_t* values() const { return value_; }
    const int16_t* maxima() const { return max_; }

private:
    alignas(16) int16_t value_[CELLS];
    alignas(16) int16_t max_[32];  // blocks 25..31 hold the lowest value
};

// pick_top4 over the values of the copy.
Top4Picks pick_top4_blocks(const Engine& e, const BlockPick& b);

}  // namespace pentad
