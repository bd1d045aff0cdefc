// The small operations the move generator is built from: the four-best pick over a
// value array, taking cells out of play for one call and giving them back, the
// threat category of a cell and its threat list, the intersection of defence sets,
// and the marking of candidate cells.
#include "movegen/gen_interface.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/cell_bits.h"
#include "movegen/top4.h"

namespace pentad {

Top4Picks pick_top4(const Engine& e, const int16_t* values) {
    const int16_t thr = e.tables.candidate_threshold;
    detail::Top4 t(thr);

#ifdef PENTAD_SSE2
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
    const int floor_bar = detail::fourth_largest_lane(_mm_max_epi16(ma, mb)) - 1;

    // The cells above the bar as a bit set, four steps of sixteen per word, made without
    // a branch; then the set bits in increasing cell order, each offered to the slots.
    // The slots only ever rise, so offering every cell above the bar, not only those above
    // the fourth slot of the moment, gives the same four.
    const __m128i bar = _mm_set1_epi16(static_cast<int16_t>(std::max<int>(thr, floor_bar)));
    constexpr int WORDS = CELL_WORDS;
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
            const int c = 64 * w + std::countr_zero(bits);
            bits &= bits - 1;
            t.insert(detail::Top4::key(values[c], c));
        }
    }
#else
    for (int c = 0; c < CELLS; ++c) {
        const int16_t v = values[c];
        if (v > t.v3()) [[unlikely]] t.insert(detail::Top4::key(v, c));
    }
#endif

    return t.picks<Top4Picks>();
}

void intersect_defences(int16_t* kept, const int16_t* fresh) {
    if (kept[0] == -1) {
        std::memcpy(kept, fresh, (static_cast<std::size_t>(fresh[0]) + 1) * sizeof(int16_t));
        return;
    }
    // Membership of the fresh set as a bit per cell; entries are board cells.
    uint64_t in_fresh[CELL_WORDS] = {};
    for (int i = 1; i <= fresh[0]; ++i) {
        const int c = static_cast<uint16_t>(fresh[i]);
        if (c < CELLS) add_cell(in_fresh, c);
    }
    int n = 0;
    for (int i = 1; i <= kept[0]; ++i) {
        const int c = static_cast<uint16_t>(kept[i]);
        if (c < CELLS && has_cell(in_fresh, c)) kept[++n] = kept[i];
    }
    kept[0] = static_cast<int16_t>(n);
}

void mark_list(Engine& e, const int16_t* list) {
    for (int i = 1; i <= list[0]; ++i) {
        int16_t& m = e.gen.cell_mark[list[i]];
        if (m == 0) m = 1;
    }
}

template <int S> void add_scores_to_marks(Engine& e) {
    const int16_t* scores = own_scores<S>(e.pos);
    int16_t* marks = e.gen.cell_mark;
    // Branch-free so that the loop vectorises: the sum is formed for every cell (a load
    // made only for marked cells would keep the loop scalar) and kept where marked.
    for (int c = 0; c < CELLS; ++c) {
        const int16_t m = marks[c];
        const int16_t sum = add16(m, scores[c]);
        marks[c] = m != 0 ? sum : int16_t{0};
    }
}

template void add_scores_to_marks<SIDE_X>(Engine&);
template void add_scores_to_marks<SIDE_O>(Engine&);

}  // namespace pentad
