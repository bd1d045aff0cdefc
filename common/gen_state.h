// The move generator's request and results, its threat lists and its per-call scratch:
// the search fills the request, the generator overwrites everything else at every call,
// and the caller reads what it needs before the next call.
#pragma once

#include <cstdint>

#include "common/names.h"
#include "common/types.h"

namespace pentad {

struct GenState {
    GenRequest gen_request;
    uint8_t win_found;
    uint8_t quiet_position;
    uint8_t forced_reply;
    uint8_t leaf_node;
    int32_t defence_count;
    int32_t leaf_eval;
    CellList<THREAT_LIST_CAPACITY> threat_lists[THREAT_LISTS];  // by ThreatList (common/names.h)
    int16_t cell_mark[CELLS + 1];  // the slot after the cells bounds a pick over the marks
    int16_t defence_mark[CELLS];
    uint8_t primary_class_x[CELLS];
    uint8_t primary_class_o[CELLS];
    int32_t excluded_cells[1 + 64];  // the cells the triage took, in order
};

// The marks are 16-bit: a sum wraps around like the int16 it is stored in.
inline int16_t add16(int16_t a, int b) {
    return static_cast<int16_t>(static_cast<uint16_t>(a) + static_cast<uint16_t>(b));
}
inline void add_to_mark(int16_t& mark, int v) { mark = add16(mark, v); }

template <int S> inline uint8_t (&primary_class(GenState& g))[CELLS] {
    if constexpr (S == SIDE_X) return g.primary_class_x; else return g.primary_class_o;
}

}  // namespace pentad
