// The four-best pick guided by block maxima (see block_pick.h).
#include "movegen/block_pick.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "movegen/gen_interface.h"
#include "movegen/top4.h"

namespace pentad {

static_assert(CELLS % BlockPick::BLOCK == 0, "whole blocks");

#ifdef PENTAD_SSE2

namespace {

inline __m128i load(const int16_t* p) { return _mm_load_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(int16_t* p, __m128i v) { _mm_store_si128(reinterpret_cast<__m128i*>(p), v); }

// The maximum of the eight lanes, in every lane.
inline __m128i lane_max(__m128i v) {
    v = _mm_max_epi16(v, _mm_shuffle_epi32(v, 0x4E));
    v = _mm_max_epi16(v, _mm_shuffle_epi32(v, 0xB1));
    return _mm_max_epi16(v, _mm_shufflelo_epi16(_mm_shufflehi_epi16(v, 0xB1), 0xB1));
}

alignas(16) constexpr int16_t LANE[8][8] = {
    {-1, 0, 0, 0, 0, 0, 0, 0}, {0, -1, 0, 0, 0, 0, 0, 0}, {0, 0, -1, 0, 0, 0, 0, 0}, {0, 0, 0, -1, 0, 0, 0, 0},
    {0, 0, 0, 0, -1, 0, 0, 0}, {0, 0, 0, 0, 0, -1, 0, 0}, {0, 0, 0, 0, 0, 0, -1, 0}, {0, 0, 0, 0, 0, 0, 0, -1},
};

// Lane j of the result is the maximum of the eight lanes of v[j].
inline __m128i maxima_of_eight(const __m128i* v) {
    __m128i t[4], u[2];
    for (int i = 0; i < 4; ++i)
        t[i] = _mm_max_epi16(_mm_unpacklo_epi16(v[2 * i], v[2 * i + 1]), _mm_unpackhi_epi16(v[2 * i], v[2 * i + 1]));
    for (int i = 0; i < 2; ++i)
        u[i] = _mm_max_epi16(_mm_unpacklo_epi32(t[2 * i], t[2 * i + 1]), _mm_unpackhi_epi32(t[2 * i], t[2 * i + 1]));
    return _mm_max_epi16(_mm_unpacklo_epi64(u[0], u[1]), _mm_unpackhi_epi64(u[0], u[1]));
}

}  // namespace

void BlockPick::build(const int16_t* values) {
    // Eight blocks at a time, so that the maxima are written as whole vectors too.
    for (int g = 0; g < 4; ++g) {
        __m128i v[8];
        for (int i = 0; i < 8; ++i) {
            const int b = 8 * g + i;
            if (b < BLOCKS) {
                const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + 16 * b));
                const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values + 16 * b + 8));
                store(value_ + 16 * b, lo);
                store(value_ + 16 * b + 8, hi);
                v[i] = _mm_max_epi16(lo, hi);
            } else {
                v[i] = _mm_set1_epi16(INT16_MIN);
            }
        }
        store(max_ + 8 * g, maxima_of_eight(v));
    }
}

void BlockPick::zero(int cell) {
    const unsigned c = static_cast<unsigned>(cell);
    const unsigned half = c / 8, block = c / BLOCK;
    const __m128i v = _mm_andnot_si128(load(LANE[c % 8]), load(value_ + 8 * half));
    store(value_ + 8 * half, v);
    const __m128i other = load(value_ + 8 * (half ^ 1));
    const __m128i m = lane_max(_mm_max_epi16(v, other));
    const unsigned group = block / 8;
    const __m128i hit = load(LANE[block % 8]);
    store(max_ + 8 * group, _mm_or_si128(_mm_and_si128(hit, m), _mm_andnot_si128(hit, load(max_ + 8 * group))));
}

Top4Picks pick_top4_blocks(const Engine& e, const BlockPick& b) {
    const int16_t* values = b.values();
    const int16_t* bm = b.maxima();
    const int16_t thr = e.tables.candidate_threshold;
    detail::Top4 t(thr);
    const __m128i m0 = load(bm), m1 = load(bm + 8), m2 = load(bm + 16), m3 = load(bm + 24);
    // Lane j: the best of blocks j, j + 8, j + 16, j + 24, four disjoint groups of cells
    // per lane; at least four cells reach the fourth largest lane, and no cell below it
    // is among the four best.
    const int floor_bar = detail::fourth_largest_lane(_mm_max_epi16(_mm_max_epi16(m0, m1), _mm_max_epi16(m2, m3))) - 1;
    const __m128i bar = _mm_set1_epi16(static_cast<int16_t>(std::max<int>(thr, floor_bar)));
    // The blocks whose maximum is above the bar, then their cells above it, in any order:
    // the slots take distinct keys the same way whatever the order of offering.
    unsigned blocks =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(_mm_cmpgt_epi16(m0, bar), _mm_cmpgt_epi16(m1, bar)))) |
        static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(_mm_cmpgt_epi16(m2, bar), _mm_cmpgt_epi16(m3, bar))))
            << 16;
    while (blocks) {
        const int base = 16 * std::countr_zero(blocks);
        blocks &= blocks - 1;
        const __m128i ga = _mm_cmpgt_epi16(load(values + base), bar);
        const __m128i gb = _mm_cmpgt_epi16(load(values + base + 8), bar);
        unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(ga, gb)));
        while (bits) {
            const int c = base + std::countr_zero(bits);
            bits &= bits - 1;
            t.insert(detail::Top4::key(values[c], c));
        }
    }
    return t.picks<Top4Picks>();
}

#else  // without vectors: the copy and the plain pick

void BlockPick::build(const int16_t* values) { std::memcpy(value_, values, sizeof value_); }
void BlockPick::zero(int cell) { value_[cell] = 0; }
Top4Picks pick_top4_blocks(const Engine& e, const BlockPick& b) { return pick_top4(e, b.values()); }

#endif

}  // namespace pentad
