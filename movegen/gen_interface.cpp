// The small operations the move generator is built from: the four-best pick over a
// value array, taking cells out of play for one call and giving them back, the
// threat category of a cell and its threat list, the intersection of defence sets,
// and the marking of candidate cells.
#include "movegen/gen_interface.h"

#include <algorithm>
#include <cstdint>
#include <cstring>


#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pentad {

namespace {

// The four slots of a pick, best first, each a key that orders like the pick: the value
// (made unsigned) above the complement of the cell, so that of two equal values the
// lower cell ranks first, a later cell of equal value never overtakes an earlier one,
// and an empty slot (cell -1 at the threshold) ranks above every cell at the threshold.
// Keys are distinct for distinct cells, and inserting one is a fixed chain of min/max,
// so that the pick has no branch per hit for the predictor to miss.
struct Top4 {
    uint32_t k0, k1, k2, k3;

    static uint32_t key(int v, int cell) {
        return static_cast<uint32_t>(v + 32768) << 16 | static_cast<uint32_t>(0xFFFE - cell);
    }
    static int16_t value_of(uint32_t k) { return static_cast<int16_t>(static_cast<int>(k >> 16) - 32768); }
    static int16_t cell_of(uint32_t k) { return static_cast<int16_t>(0xFFFE - static_cast<int>(k & 0xFFFF)); }

    explicit Top4(int16_t thr) { k0 = k1 = k2 = k3 = key(thr, -1); }
    int16_t v3() const { return value_of(k3); }

    // A key below the fourth slot changes nothing.
    inline void insert(uint32_t x) {
        k3 = std::max(k3, std::min(x, k2));
        k2 = std::max(k2, std::min(x, k1));
        k1 = std::max(k1, std::min(x, k0));
        k0 = std::max(k0, x);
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
    Top4 t(thr);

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

    // The cells above the bar as a bit set, four steps of sixteen per word, made without
    // a branch; then the set bits in increasing cell order, each offered to the slots.
    // The slots only ever rise, so offering every cell above the bar, not only those above
    // the fourth slot of the moment, gives the same four.
    const __m128i bar = _mm_set1_epi16(static_cast<int16_t>(std::max<int>(thr, floor_bar)));
    constexpr int WORDS = (CELLS + 63) / 64;
    uint64_t above[WORDS] = {};
    for (int base = 0; base < CELLS; base += 16) {
        const __m128i ga = _mm_cmpgt_epi16(load(base), bar);
        const __m128i gb = _mm_cmpgt_epi16(load(base + 8), bar);
        const uint64_t bits = static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(ga, gb)));
        above[base >> 6] |= bits << (base & 63);
    }
    for (int w = 0; w < WORDS; ++w) {
        uint64_t bits = above[w];
        while (bits) {
            const int c = 64 * w + __builtin_ctzll(bits);
            bits &= bits - 1;
            t.insert(Top4::key(values[c], c));
        }
    }
#else
    for (int c = 0; c < CELLS; ++c) {
        const int16_t v = values[c];
        if (v > t.v3()) [[unlikely]] t.insert(Top4::key(v, c));
    }
#endif

    const uint32_t k[4] = {t.k0, t.k1, t.k2, t.k3};
    for (int i = 0; i < 4; ++i) {
        e.top4_score[i] = Top4::value_of(k[i]);
        e.top4_cell[i] = Top4::cell_of(k[i]);
    }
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
    return threat_category_of(static_cast<uint8_t>(e.ranked_class[0]), static_cast<uint8_t>(e.ranked_class[1]));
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

template void add_scores_to_marks<SIDE_X>(Engine&);
template void add_scores_to_marks<SIDE_O>(Engine&);

}  // namespace pentad
