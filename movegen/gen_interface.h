// The small operations the move generator is built from: picking the four best cells,
// classifying cells into threat lists, intersecting defence sets and marking cells.
#pragma once

#include "common/engine.h"
#include "common/simd.h"

namespace pentad {

// The four best cells of a pick, best first: a slot whose score is not above the
// candidate threshold is empty (it keeps the threshold and cell -1).
struct Top4Picks {
    int16_t top4_cell[4];
    int16_t top4_score[4];
};

// Four best cells of values[0..399] above candidate_threshold, value descending, lower
// cell first on ties. The scan is bounded by the cell count, so the sentinel slot
// values[400] is not read.
Top4Picks pick_top4(const Engine& e, const int16_t* values);
// The two lowest of the four line classes of a cell in S's view, lowest first. The
// classification needs no more of the ranking than these, nor the directions.
struct TwoLowest { int best, second; };
template <int S> inline TwoLowest two_lowest_classes(const Engine& e, int cell) {
    const uint16_t* code = S == SIDE_X ? e.pos.code_x[cell] : e.pos.code_o[cell];
    const int c0 = e.tables.line_class[code[0]], c1 = e.tables.line_class[code[1]];
    const int c2 = e.tables.line_class[code[2]], c3 = e.tables.line_class[code[3]];
    const int lo01 = c0 < c1 ? c0 : c1, hi01 = c0 < c1 ? c1 : c0;
    const int lo23 = c2 < c3 ? c2 : c3, hi23 = c2 < c3 ? c3 : c2;
    const int best = lo01 < lo23 ? lo01 : lo23;
    const int other_low = lo01 < lo23 ? lo23 : lo01, low_partner = hi01 < hi23 ? hi01 : hi23;
    return {best, other_low < low_partner ? other_low : low_partner};
}

// The two lowest classes of four cells at once, as a triage pass needs them: lane k
// (0..3) is cells[k] in S's view, lane 4 + k the same cell in the opponent's view. Every
// entry of cells must be a board cell (the triage repeats one for the slots it lacks).
struct FourCellsLowest {
    alignas(16) int16_t best[8];
    alignas(16) int16_t second[8];
};
template <int S> inline void two_lowest_of_four(const Engine& e, const int16_t* cells, FourCellsLowest& out) {
    const uint16_t(&own)[CELLS][4] = S == SIDE_X ? e.pos.code_x : e.pos.code_o;
    const uint16_t(&opp)[CELLS][4] = S == SIDE_X ? e.pos.code_o : e.pos.code_x;
#ifdef PENTAD_SSE2
    // The network of two_lowest_classes on eight lanes, one vector per direction.
    __m128i c[4];
    for (int d = 0; d < 4; ++d) {
        const auto own_class = [&](int k) { return static_cast<short>(e.tables.line_class[own[cells[k]][d]]); };
        const auto opp_class = [&](int k) { return static_cast<short>(e.tables.line_class[opp[cells[k]][d]]); };
        c[d] = _mm_setr_epi16(own_class(0), own_class(1), own_class(2), own_class(3),
                              opp_class(0), opp_class(1), opp_class(2), opp_class(3));
    }
    const __m128i lo01 = _mm_min_epi16(c[0], c[1]), hi01 = _mm_max_epi16(c[0], c[1]);
    const __m128i lo23 = _mm_min_epi16(c[2], c[3]), hi23 = _mm_max_epi16(c[2], c[3]);
    const __m128i best = _mm_min_epi16(lo01, lo23);
    const __m128i second = _mm_min_epi16(_mm_max_epi16(lo01, lo23), _mm_min_epi16(hi01, hi23));
    _mm_store_si128(reinterpret_cast<__m128i*>(out.best), best);
    _mm_store_si128(reinterpret_cast<__m128i*>(out.second), second);
#else
    (void)own;
    (void)opp;
    for (int k = 0; k < 4; ++k) {
        const TwoLowest o = two_lowest_classes<S>(e, cells[k]), p = two_lowest_classes<S ^ 3>(e, cells[k]);
        out.best[k] = static_cast<int16_t>(o.best);
        out.second[k] = static_cast<int16_t>(o.second);
        out.best[4 + k] = static_cast<int16_t>(p.best);
        out.second[4 + k] = static_cast<int16_t>(p.second);
    }
#endif
}

// Classify a cell in the side to move's view (S) or in the opponent's view, given its
// two lowest classes in that view; returns the list. The lists come from the triage
// tables: the list of the category, and for categories 24 and 25 of an empty cell also
// their combination list, through append(list, cell), so that the triage can keep the
// list counts in locals. The own view also records the cell's primary class.
template <int S, class Append>
inline int classify_own(Engine& e, int cell, TwoLowest low, Append&& append) {
    primary_class<S>(e.gen)[cell] = static_cast<uint8_t>(low.best);
    const TriageLists to = e.tables.own_triage[low.best][low.second];
    if (to.extra != 0 && e.pos.board[cell] == EMPTY) append(to.extra, cell);
    return to.list;
}
// S is the side to move; the classes are those of the opponent's view, as the opponent
// would see a stone of his own there.
template <int S, class Append>
inline int classify_opponent(Engine& e, int cell, TwoLowest low, Append&& append) {
    const TriageLists to = e.tables.opp_triage[low.best][low.second];
    if (to.extra != 0 && e.pos.board[cell] == EMPTY) append(to.extra, cell);
    return to.list;
}

// A node whose budget is below LEAF_BUDGET and whose lists show no forcing threat is a
// leaf: its value is static.
constexpr int32_t LEAF_BUDGET = 10;
// No five point, straight four, double four or four-three for either side: lists 2 to 8
// are empty.
inline bool no_forcing_threat(const CellList<THREAT_LIST_CAPACITY> (&lists)[THREAT_LISTS]) {
    return lists[OPP_FIVE][0] == 0 && lists[OWN_STRAIGHT_FOUR][0] == 0 && lists[OWN_DOUBLE_FOUR][0] == 0 &&
           lists[OWN_FOUR_THREE][0] == 0 && lists[OPP_STRAIGHT_FOUR][0] == 0 && lists[OPP_DOUBLE_FOUR][0] == 0 &&
           lists[OPP_FOUR_THREE][0] == 0;
}

// kept has count -1 while it holds no set yet.
void intersect_defences(int16_t* kept, const int16_t* fresh);
void mark_list(Engine& e, const int16_t* list);
template <int S> void add_scores_to_marks(Engine& e);

}  // namespace pentad
