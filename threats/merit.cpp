// Neighbourhood merit: raises the candidate marks of the cells near threat cells that
// would strengthen the weaker lines through them. For each threat cell and direction the
// line's key points within three cells (behind 1, 2, 3, then ahead 1, 2, 3) gain a weight
// that depends on the line's level. Merit around the opponent's threats also goes into
// defence_mark. Marks are 16-bit and wrap around.
#include "threats/merit.h"

#include "board/board_model.h"
#include "board/trial.h"
#include "common/checks.h"
#include "threats/combos.h"

namespace pentad {

using threat_detail::first_key_point;

namespace {

// Key-point mask bits of the cells one, two and three steps behind and ahead of the centre.
constexpr uint8_t BEHIND_BIT[3] = {16, 32, 64};
constexpr uint8_t AHEAD_BIT[3] = {8, 4, 2};

// Calls visit(p) for the near key points of mask m at a along d (step), behind 1, 2, 3
// then ahead 1, 2, 3.
template <class Visit>
inline void for_near_key_points(int a, int step, int m, Visit&& visit) {
    for (int k = 0; k < 3; ++k)
        if (m & BEHIND_BIT[k]) visit(a - (k + 1) * step);
    for (int k = 0; k < 3; ++k)
        if (m & AHEAD_BIT[k]) visit(a + (k + 1) * step);
}

// The damping step once the five point q of the four at the threat cell is known: a point
// p that shares a short open-one line with q loses a third of the weight, since that
// line is counted once already.
template <int S>
inline void damp_from_five_point(Engine& e, int p, int q, int w) {
    if (q < 0) return;
    const LineRelation rel = line_relation(q, p);
    const int distance = rel.distance < 0 ? -rel.distance : rel.distance;
    if (distance > 3) return;
    if (level_of(e.tables.line_class[own_codes<S>(e.pos)[q][rel.dir]]) == LEVEL_OPEN_ONE)
        add_to_mark(e.gen.cell_mark[p], -(w / 3));
}

}  // namespace

template <int S>
void mark_opponent_threes(Engine& e) {
    PENTAD_STATE_GUARD(e);
    const uint16_t(&codes)[CELLS][4] = opp_codes<S>(e.pos);
    const int16_t* list = e.gen.threat_lists[OPP_OPEN_THREE].data();
    const int n = list[0];
    for (int i = 1; i <= n; ++i) {
        const int a = list[i];
        for (int d = 0; d < 4; ++d) {
            const int code = codes[a][d];
            const int L = level_of(e.tables.line_class[code]);
            if (L < LEVEL_THREE || L > LEVEL_OPEN_ONE) continue;
            const int w = e.tables.params.level_value[L];
            for_near_key_points(a, e.tables.dir_step[d], e.tables.key_points[code], [&](int p) {
                if (e.gen.cell_mark[p] != 0) {
                    add_to_mark(e.gen.cell_mark[p], w);
                    add_to_mark(e.gen.defence_mark[p], w);
                }
            });
        }
    }
}

template <int S>
void mark_opponent_fours(Engine& e, int level_limit) {
    PENTAD_STATE_GUARD(e);
    const uint16_t(&codes)[CELLS][4] = opp_codes<S>(e.pos);
    const int32_t* lv = e.tables.params.level_value;
    const int16_t* list = e.gen.threat_lists[OPP_FOUR].data();
    const int n = list[0];
    for (int i = 1; i <= n; ++i) {
        const int a = list[i];
        // X's generator gives the opponent's four cell itself a point; O's does not.
        if constexpr (S == SIDE_X) add_to_mark(e.gen.cell_mark[a], 1);
        for (int d = 0; d < 4; ++d) {
            const int code = codes[a][d];
            const int L = level_of(e.tables.line_class[code]);
            if (L < LEVEL_OPEN_THREE || L > LEVEL_OPEN_ONE) continue;
            const int w = lv[L - 2] - lv[LEVEL_TWO];
            const bool creates = L <= level_limit;
            for_near_key_points(a, e.tables.dir_step[d], e.tables.key_points[code], [&](int p) {
                if (e.gen.cell_mark[p] != 0 || creates) {
                    add_to_mark(e.gen.cell_mark[p], w);
                    add_to_mark(e.gen.defence_mark[p], w);
                }
            });
        }
    }
}

template <int S>
void mark_own_threes(Engine& e) {
    PENTAD_STATE_GUARD(e);
    const uint16_t(&codes)[CELLS][4] = own_codes<S>(e.pos);
    const int16_t* list = e.gen.threat_lists[OWN_OPEN_THREE].data();
    const int n = list[0];
    for (int i = 1; i <= n; ++i) {
        const int a = list[i];
        add_to_mark(e.gen.cell_mark[a], 1);
        int best = 0;
        for (int d = 0; d < 4; ++d) {
            const int code = codes[a][d];
            const int L = level_of(e.tables.line_class[code]);
            if (L < LEVEL_THREE || L > LEVEL_OPEN_ONE) continue;
            const int w = 2 * e.tables.params.level_value[L];
            for_near_key_points(a, e.tables.dir_step[d], e.tables.key_points[code], [&](int p) {
                int16_t& mark = e.gen.cell_mark[p];
                if constexpr (S == SIDE_X) {
                    // X: unmarked points become candidates (except on an open two, which only
                    // measures its points); an open two adds no weight to marked points.
                    if (mark == 0) {
                        if (L != LEVEL_OPEN_TWO) mark = 1;
                        return;
                    }
                    if (L != LEVEL_OPEN_TWO) add_to_mark(mark, w);
                } else {
                    // O: only marked points are raised; no new candidates.
                    if (mark == 0) return;
                    add_to_mark(mark, w);
                }
                if (L <= LEVEL_OPEN_TWO && mark > best) best = mark;
            });
        }
        add_to_mark(e.gen.cell_mark[a], best / 2);
    }
}

template <int S>
void mark_own_fours(Engine& e, int level_limit) {
    PENTAD_STATE_GUARD(e);
    const uint16_t(&codes)[CELLS][4] = own_codes<S>(e.pos);
    const int32_t* lv = e.tables.params.level_value;
    const int linked = e.tables.params.mark_bonus - e.tables.params.linked_discount;
    const int w7 = 2 * (lv[LEVEL_OPEN_TWO] - lv[LEVEL_OPEN_ONE]) - 5;
    const int16_t* list = e.gen.threat_lists[OWN_FOUR].data();
    const int n = list[0];
    for (int i = 1; i <= n; ++i) {
        const int a = list[i];
        if (e.gen.cell_mark[a] == 0) e.gen.cell_mark[a] = 1;
        int best = 0;
        // the five point of a's four, found by ranking a at the first damping (the same for
        // every point of a, so the ranking is not repeated)
        int five = -2;
        for (int d = 0; d < 4; ++d) {
            const int code = codes[a][d];
            const int L = level_of(e.tables.line_class[code]);
            if (L > LEVEL_OPEN_ONE) continue;
            if constexpr (S == SIDE_X) {
                // X weighs only the open twos and ones around its fours (levels 5 to 7)
                if (L < LEVEL_OPEN_TWO) continue;
            } else {
                // O also weighs the open threes and threes (levels 3 to 7)
                if (L < LEVEL_OPEN_THREE) continue;
            }
            const int wL = 2 * (lv[L - 2] - lv[L]) - 5;
            const int m = e.tables.key_points[code];
            const int step = e.tables.dir_step[d];
            const bool creates = L <= level_limit;
            // One side of the line (sign -1 behind, +1 ahead): a weak line whose near point
            // is already a bare candidate (mark 1) gets the linked weight on that side.
            auto one_side = [&](const uint8_t(&bits)[3], int sign) __attribute__((always_inline)) {
                int w = wL;
                if (L == LEVEL_TWO || L == LEVEL_OPEN_ONE) {
                    for (int k = 0; k < 3; ++k)
                        if ((m & bits[k]) && e.gen.cell_mark[a + sign * (k + 1) * step] == 1) w = linked;
                }
                for (int k = 0; k < 3; ++k) {
                    if (!(m & bits[k])) continue;
                    const int p = a + sign * (k + 1) * step;
                    if (e.gen.cell_mark[p] != 0 || creates) {
                        add_to_mark(e.gen.cell_mark[p], w);
                        if (w == w7) {
                            if (five == -2) {
                                five = first_key_point<S>(e, a, rank_lines<S>(e, a).ranked_dir[0]);
                            }
                            damp_from_five_point<S>(e, p, five, w);
                        }
                    }
                    if (L <= LEVEL_OPEN_TWO && e.gen.cell_mark[p] > best) best = e.gen.cell_mark[p];
                }
            };
            one_side(BEHIND_BIT, -1);
            one_side(AHEAD_BIT, +1);
        }
        add_to_mark(e.gen.cell_mark[a], best / 2);
    }
}

#define PENTAD_INST(S)                                                  \
    template void mark_own_fours<S>(Engine&, int);                      \
    template void mark_own_threes<S>(Engine&);                          \
    template void mark_opponent_fours<S>(Engine&, int);                 \
    template void mark_opponent_threes<S>(Engine&);
PENTAD_INST(1)
PENTAD_INST(2)
#undef PENTAD_INST

}  // namespace pentad
