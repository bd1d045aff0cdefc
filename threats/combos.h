// Winning-combination detectors: four-three confirmation and the two-step wins
// (four, forced block, four-three) for side S.
#pragma once

#include <cstdint>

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

// Small helpers shared by the threat detectors.
namespace threat_detail {

// First listed cell of mask m at cell c along d, or -1 when the mask lists no cell.
inline int first_cell(const Engine& e, int c, int m, int d) {
    return e.tables.bit_count[m] != 0 ? c + e.tables.mask_cell_delta[0][m][d] : -1;
}

// First key point of S's line at c in d (-1 when the line has none).
template <int S>
inline int first_key_point(Engine& e, int c, int d) {
    return first_cell(e, c, e.tables.key_points[own_codes<S>(e.pos)[c][d]], d);
}

// Appends every cell of mask m at c along d, in listing order.
inline void append_mask_cells(const Engine& e, int16_t* list, int c, int m, int d) {
    const int n = e.tables.bit_count[m];
    int count = list[0];
    for (int r = 0; r < n; ++r) list[++count] = static_cast<int16_t>(c + e.tables.mask_cell_delta[r][m][d]);
    list[0] = static_cast<int16_t>(count);
}

}  // namespace threat_detail

}  // namespace pentad
