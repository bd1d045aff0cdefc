// The four slots of a four-best pick and the branch-free bound on the fourth largest of
// eight lanes, shared by the pick over a whole value array and the pick guided by block
// maxima.
#pragma once

#include <algorithm>
#include <cstdint>

#include "common/simd.h"

namespace pentad::detail {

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
    // The slots as cells and values, best first.
    template <class Picks> Picks picks() const {
        return Picks{{cell_of(k0), cell_of(k1), cell_of(k2), cell_of(k3)},
                     {value_of(k0), value_of(k1), value_of(k2), value_of(k3)}};
    }

    // A key below the fourth slot changes nothing.
    inline void insert(uint32_t x) {
        k3 = std::max(k3, std::min(x, k2));
        k2 = std::max(k2, std::min(x, k1));
        k1 = std::max(k1, std::min(x, k0));
        k0 = std::max(k0, x);
    }
};

#ifdef PENTAD_SSE2
// The eight 16-bit lanes rotated by K places: lane i holds lane (i + K) mod 8.
template <int K>
inline __m128i rotate_lanes(__m128i m) {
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

}  // namespace pentad::detail
