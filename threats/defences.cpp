// Defence sets: for one threat cell a of the attacker T = S ^ 3, the cells among which the
// defender S (the side to move) must answer that threat. The move generator intersects
// the sets of all threat cells. Lists keep repeats; the order of the cells is fixed.
#include "threats/defences.h"

#include "board/trial.h"
#include "common/checks.h"
#include "threats/combos.h"

namespace pentad {

using threat_detail::append_mask_cells;
using threat_detail::first_key_point;

namespace {

inline void append(int16_t* list, int cell) {
    list[++list[0]] = static_cast<int16_t>(cell);
}

// The counter cells of S at x: on every line through x of level 4 or better, in ranking
// order, the cells where S (with a stone on x) would make a four or a five.
template <int S>
void append_counter_cells(Engine& e, int16_t* list, int x) {
    const LineRanking at_x = rank_lines<S>(e, x);
    const uint16_t* code = own_codes<S>(e.pos)[x];
    for (int j = 0; j < 4; ++j) {
        if (level_of(at_x.ranked_class[j]) > LEVEL_THREE) continue;
        const int d = at_x.ranked_dir[j];
        append_mask_cells(e, list, x, e.tables.lift_points[code[d]], d);
    }
}

}  // namespace

template <int S>
void defend_straight_four(Engine& e, int a, int16_t* list) {
    PENTAD_STATE_GUARD(e);
    constexpr int T = S ^ 3;
    list[0] = 1;
    list[1] = static_cast<int16_t>(a);
    const int d0 = rank_lines<T>(e, a).ranked_dir[0];
    const int m = e.tables.lift_points[own_codes<T>(e.pos)[a][d0]];
    // the two ends of the straight four T would make
    append(list, a + e.tables.mask_cell_delta[0][m][d0]);
    append(list, a + e.tables.mask_cell_delta[1][m][d0]);
}

template <int S>
void defend_double_four(Engine& e, int a, int16_t* list) {
    PENTAD_STATE_GUARD(e);
    constexpr int T = S ^ 3;
    const LineRanking at_a = rank_lines<T>(e, a);
    const int c1 = at_a.ranked_class[1];
    const int d0 = at_a.ranked_dir[0], d1 = at_a.ranked_dir[1];
    const int m = e.tables.key_points[own_codes<T>(e.pos)[a][d0]];
    list[0] = 0;
    append(list, a + e.tables.mask_cell_delta[0][m][d0]);
    if (e.tables.bit_count[m] >= 2) append(list, a + e.tables.mask_cell_delta[1][m][d0]);
    if (level_of(c1) <= LEVEL_FOUR) append(list, first_key_point<T>(e, a, d1));
    append(list, a);
}

template <int S>
bool defend_four_three(Engine& e, int a, int16_t* list) {
    PENTAD_STATE_GUARD(e);
    constexpr int T = S ^ 3;
    list[0] = 0;
    const LineRanking at_a = rank_lines<T>(e, a);
    const int c1 = at_a.ranked_class[1], c2 = at_a.ranked_class[2];
    const int d1 = at_a.ranked_dir[1];
    const int five = first_key_point<T>(e, a, at_a.ranked_dir[0]);
    // S's forced block at the five point would itself make a four: no threat to answer here
    if (level_of(best_class<S>(e, five)) <= LEVEL_FOUR) return false;
    append_counter_cells<S>(e, list, five);
    append(list, five);
    if (level_of(c2) > LEVEL_OPEN_THREE) {
        // the open three's defence cells; only when T has no second open three besides it
        const int code = own_codes<T>(e.pos)[a][d1];
        const int m = c1 == OPEN_THREE_KEEPING_THREE ? e.tables.key_points[code] : e.tables.lift_points[code];
        append_mask_cells(e, list, a, m, d1);
    }
    append(list, a);
    return true;
}

// Both combination defences end alike: take the two trial stones of the test back, then
// list the four cell a, the forced reply e and S's counter cells at e on the real board.
template <int S>
void close_combo_defence(Engine& e, int a, const ComboCells& found, int16_t* list) {
    take_trial_stone<S>(e, found.e);
    take_trial_stone<S ^ 3>(e, a);
    append(list, a);
    append(list, found.e);
    append_counter_cells<S>(e, list, found.e);
}

template <int S>
bool defend_combo_via_three(Engine& e, int a, int16_t* list) {
    PENTAD_STATE_GUARD(e);
    constexpr int T = S ^ 3;
    list[0] = 0;
    ComboCells found;
    if (!test_combo_via_three<T>(e, a, found)) return false;
    // With T's trial stone on a and S's on e: answers to the follow-up four-three at f.
    append(list, found.h);
    append_counter_cells<S>(e, list, found.h);
    const LineRanking at_f = rank_lines<T>(e, found.f);
    if (level_of(at_f.ranked_class[2]) > LEVEL_OPEN_THREE) {
        const uint16_t* code = own_codes<T>(e.pos)[found.f];
        for (int j = 0; j < 2; ++j) {
            const int d = at_f.ranked_dir[j];
            const bool by_key_points = at_f.ranked_class[j] <= OPEN_THREE_KEEPING_THREE;
            const int m = by_key_points ? e.tables.key_points[code[d]] : e.tables.lift_points[code[d]];
            append_mask_cells(e, list, found.f, m, d);
        }
    }
    append(list, found.f);
    close_combo_defence<S>(e, a, found, list);
    return true;
}

template <int S>
bool defend_combo_via_two(Engine& e, int a, int16_t* list) {
    PENTAD_STATE_GUARD(e);
    constexpr int T = S ^ 3;
    list[0] = 0;
    ComboCells found;
    if (!test_combo_via_two<T>(e, a, found)) return false;
    // With T's trial stone on a and S's on e: answers to the follow-up at f.
    append_counter_cells<S>(e, list, found.h);
    append(list, found.h);
    const LineRanking at_f = rank_lines<T>(e, found.f);
    if (level_of(at_f.ranked_class[2]) > LEVEL_OPEN_THREE) {
        // only T's second line at f (the open three made from the open two)
        const int d = at_f.ranked_dir[1];
        const int code = own_codes<T>(e.pos)[found.f][d];
        const bool by_key_points = at_f.ranked_class[1] == OPEN_THREE_KEEPING_THREE;
        const int m = by_key_points ? e.tables.key_points[code] : e.tables.lift_points[code];
        append_mask_cells(e, list, found.f, m, d);
    }
    append(list, found.f);
    close_combo_defence<S>(e, a, found, list);
    return true;
}

#define PENTAD_INST(S)                                                   \
    template void defend_straight_four<S>(Engine&, int, int16_t*);       \
    template void defend_double_four<S>(Engine&, int, int16_t*);         \
    template bool defend_four_three<S>(Engine&, int, int16_t*);          \
    template bool defend_combo_via_three<S>(Engine&, int, int16_t*);     \
    template bool defend_combo_via_two<S>(Engine&, int, int16_t*);
PENTAD_INST(1)
PENTAD_INST(2)
#undef PENTAD_INST

}  // namespace pentad
