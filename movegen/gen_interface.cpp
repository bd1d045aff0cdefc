// The small operations the move generator is built from: the four-best pick over a
// value array, taking cells out of play for one call and giving them back, the
// threat category of a cell and its threat list, the intersection of defence sets,
// and the marking of candidate cells.
#include "movegen/gen_interface.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "board/trial.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pentad {

namespace {

// The four slots of a pick, best first. Kept as locals so that the compiler holds
// them in registers through the scan.
struct Top4 {
    int16_t v0, v1, v2, v3;
    int16_t c0, c1, c2, c3;

    // Offer one cell whose value is strictly above v3. It goes above every slot of
    // strictly smaller value and below every slot of greater or equal value, so equal
    // values keep the order of arrival (lower cell first).
    inline void insert(int16_t v, int16_t c) {
        if (v > v1) {
            v3 = v2; c3 = c2;
            v2 = v1; c2 = c1;
            if (v > v0) {
                v1 = v0; c1 = c0;
                v0 = v;  c0 = c;
            } else {
                v1 = v;  c1 = c;
            }
        } else if (v > v2) {
            v3 = v2; c3 = c2;
            v2 = v;  c2 = c;
        } else {
            v3 = v;  c3 = c;
        }
    }
};

#if defined(__SSE2__)
// The eight 16-bit lanes rotated by K places: lane i holds lane (i + K) mod 8.
template <int K> inline __m128i rotate_lanes(__m128i m) {
    return _mm_or_si128(_mm_srli_si128(m, 2 * K), _mm_slli_si128(m, 16 - 2 * K));
}

// The fourth largest of the eight lanes, without branches: a lane qualifies when at
// least three other lanes are greater or equal, that is, when at most four are smaller;
// the largest qualifying lane is the fourth largest value.
inline int fourth_largest_lane(__m128i m) {
    __m128i smaller = _mm_cmpgt_epi16(m, rotate_lanes<1>(m));  // -1 per smaller lane
    smaller = _mm_add_epi16(smaller, _mm_cmpgt_epi16(m, rotate_lanes<2>(m)));
    smaller = _mm_add_epi16(smaller, _mm_cmpgt_epi16(m, rotate_lanes<3>(m)));
    smaller = _mm_add_epi16(smaller, _mm_cmpgt_epi16(m, rotate_lanes<4>(m)));
    smaller = _mm_add_epi16(smaller, _mm_cmpgt_epi16(m, rotate_lanes<5>(m)));
    smaller = _mm_add_epi16(smaller, _mm_cmpgt_epi16(m, rotate_lanes<6>(m)));
    smaller = _mm_add_epi16(smaller, _mm_cmpgt_epi16(m, rotate_lanes<7>(m)));
    const __m128i qualifies = _mm_cmpgt_epi16(smaller, _mm_set1_epi16(-5));
    __m128i v = _mm_or_si128(_mm_and_si128(qualifies, m),
                             _mm_andnot_si128(qualifies, _mm_set1_epi16(INT16_MIN)));
    v = _mm_max_epi16(v, _mm_shuffle_epi32(v, 0x4E));
    v = _mm_max_epi16(v, _mm_shuffle_epi32(v, 0xB1));
    v = _mm_max_epi16(v, _mm_shufflelo_epi16(v, 0xB1));
    return static_cast<int16_t>(_mm_cvtsi128_si32(v));
}
#endif

}  // namespace

void pick_top4(Engine& e, const int16_t* values) {
    const int16_t thr = e.candidate_threshold;
    Top4 t{thr, thr, thr, thr, -1, -1, -1, -1};

#if defined(__SSE2__)
    static_assert(CELLS % 16 == 0, "the vector scans cover the cells in whole steps");
    const auto load = [values](int c) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + c));
    };

    // First a bound: the maximum of each of the eight lanes (cells of one residue mod 8).
    // These are eight different cells, so at least four cells reach the fourth largest
    // lane maximum, and no cell below it can be among the four best. The scan below then
    // meets almost only the cells that end up in the slots.
    __m128i ma = load(0), mb = load(8);
    for (int base = 16; base < CELLS; base += 16) {
        ma = _mm_max_epi16(ma, load(base));
        mb = _mm_max_epi16(mb, load(base + 8));
    }
    const int floor_bar = fourth_largest_lane(_mm_max_epi16(ma, mb)) - 1;

    // Sixteen cells per step: a compare of each half against the bar rejects the step
    // in the common case. A hit is re-tested cell by cell in increasing order against
    // the fourth slot as it stands then, which keeps the exact order of the plain scan.
    __m128i bar = _mm_set1_epi16(static_cast<int16_t>(std::max<int>(t.v3, floor_bar)));
    for (int base = 0; base < CELLS; base += 16) {
        const __m128i ga = _mm_cmpgt_epi16(load(base), bar);
        const __m128i gb = _mm_cmpgt_epi16(load(base + 8), bar);
        unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(ga, gb)));
        if (hits == 0) continue;
        do {
            const int c = base + __builtin_ctz(hits);
            hits &= hits - 1;
            const int16_t v = values[c];
            if (v > t.v3) t.insert(v, static_cast<int16_t>(c));
        } while (hits);
        bar = _mm_set1_epi16(static_cast<int16_t>(std::max<int>(t.v3, floor_bar)));
    }
#else
    for (int c = 0; c < CELLS; ++c) {
        const int16_t v = values[c];
        if (v > t.v3) [[unlikely]] t.insert(v, static_cast<int16_t>(c));
    }
#endif

    e.top4_score[0] = t.v0; e.top4_cell[0] = t.c0;
    e.top4_score[1] = t.v1; e.top4_cell[1] = t.c1;
    e.top4_score[2] = t.v2; e.top4_cell[2] = t.c2;
    e.top4_score[3] = t.v3; e.top4_cell[3] = t.c3;
}

void take_candidate(Engine& e, int16_t* list, int cell) {
    if (e.board[cell] != EMPTY) return;
    list[++list[0]] = static_cast<int16_t>(cell);
    e.saved_score_x[cell] = e.score_x[cell];
    e.saved_score_o[cell] = e.score_o[cell];
    e.score_x[cell] = 0;
    e.score_o[cell] = 0;
    e.excluded_cells[++e.excluded_cells[0]] = cell;
}

void restore_excluded(Engine& e) {
    const int n = e.excluded_cells[0];
    for (int i = 1; i <= n; ++i) {
        const int c = e.excluded_cells[i];
        e.score_x[c] = e.saved_score_x[c];
        e.score_o[c] = e.saved_score_o[c];
    }
}

int threat_category(const Engine& e) {
    const int best = static_cast<uint8_t>(e.ranked_class[0]);
    const int second = static_cast<uint8_t>(e.ranked_class[1]);
    return 10 * (best / 10) + std::min(best % 10, second / 10);
}

namespace {

inline void append_to_list(Engine& e, int list, int cell) {
    auto& l = e.threat_lists[list];
    l[++l[0]] = static_cast<int16_t>(cell);
}

}  // namespace

template <int S> int classify_own(Engine& e, int cell) {
    primary_class<S>(e)[cell] = static_cast<uint8_t>(rank_lines<S>(e, cell));
    const int category = threat_category(e);
    if (e.board[cell] == EMPTY) {
        if (category == 24) append_to_list(e, 19, cell);
        else if (category == 25) append_to_list(e, 20, cell);
    }
    return e.own_list_of_category[category];
}

// S is the side to move; the cell is ranked in the opponent's view, as the opponent
// would see a stone of his own there.
template <int S> int classify_opponent(Engine& e, int cell) {
    rank_lines<S ^ 3>(e, cell);
    const int category = threat_category(e);
    if (e.board[cell] == EMPTY) {
        if (category == 24) append_to_list(e, 21, cell);
        else if (category == 25) append_to_list(e, 22, cell);
    }
    return e.opp_list_of_category[category];
}

void intersect_defences(int16_t* kept, const int16_t* fresh) {
    if (kept[0] == -1) {
        std::memcpy(kept, fresh, (static_cast<std::size_t>(fresh[0]) + 1) * sizeof(int16_t));
        return;
    }
    // Membership of the fresh set as a bit per cell; entries are board cells.
    uint64_t in_fresh[(CELLS + 63) / 64] = {};
    for (int i = 1; i <= fresh[0]; ++i) {
        const unsigned c = static_cast<uint16_t>(fresh[i]);
        if (c < CELLS) in_fresh[c >> 6] |= uint64_t{1} << (c & 63);
    }
    int n = 0;
    for (int i = 1; i <= kept[0]; ++i) {
        const unsigned c = static_cast<uint16_t>(kept[i]);
        if (c < CELLS && (in_fresh[c >> 6] >> (c & 63) & 1)) kept[++n] = kept[i];
    }
    kept[0] = static_cast<int16_t>(n);
}

void mark_list(Engine& e, const int16_t* list) {
    for (int i = 1; i <= list[0]; ++i) {
        int16_t& m = e.cell_mark[list[i]];
        if (m == 0) m = 1;
    }
}

template <int S> void add_scores_to_marks(Engine& e) {
    const int16_t* scores = own_scores<S>(e);
    int16_t* marks = e.cell_mark;
    // Branch-free so that the loop vectorises; the sum wraps around in 16 bits.
    for (int c = 0; c < CELLS; ++c) {
        const int16_t m = marks[c];
        const int16_t sum = static_cast<int16_t>(static_cast<uint16_t>(m) + static_cast<uint16_t>(scores[c]));
        marks[c] = m != 0 ? sum : int16_t{0};
    }
}

template int classify_own<SIDE_X>(Engine&, int);
template int classify_own<SIDE_O>(Engine&, int);
template int classify_opponent<SIDE_X>(Engine&, int);
template int classify_opponent<SIDE_O>(Engine&, int);
template void add_scores_to_marks<SIDE_X>(Engine&);
template void add_scores_to_marks<SIDE_O>(Engine&);

}  // namespace pentad
