// Candidate marking, the final selection of moves and the static value of leaf nodes.
//
// The marks in cell_mark are the merit the generator and the detectors gave to cells;
// the selection adds the cell scores (and, at inner nodes, a few bonuses) and takes the
// cells with marks above candidate_threshold, best first, up to the request's width.
// All mark arithmetic is 16-bit and wraps around like the marks themselves.
#include "movegen/selection.h"

#include <cstdint>

#include "eval/evaluation.h"
#include "movegen/block_pick.h"
#include "movegen/gen_interface.h"
#include "threats/merit.h"

namespace pentad {

namespace {

// The take loop shared by both selections: repeated picks of four over the marks,
// cells appended to moves best first; each taken cell is handed to on_take before its
// mark is cleared. Stops at the first empty slot or when moves holds width cells;
// another pick follows only when all four slots of a pick were taken.
template <class OnTake>
inline void take_marked_cells(Engine& e, GenRequest& req, OnTake&& on_take) {
    int16_t* moves = req.moves;
    const int width = req.width;
    const int16_t threshold = e.tables.candidate_threshold;
    e.gen.cell_mark[CELLS] = MARK_SENTINEL;  // bounds a scan of the marks
    // The picks run over a copy of the marks with block maxima, which follows every mark
    // cleared, so that a pick reads only the blocks that can hold its four cells.
    BlockPick marks;
    marks.build(e.gen.cell_mark);
    for (;;) {
        const Top4Picks picks = pick_top4_blocks(e, marks);
        for (int k = 0; k < 4; ++k) {
            if (picks.top4_score[k] <= threshold || moves[0] >= width) return;
            const int c = picks.top4_cell[k];
            moves[++moves[0]] = static_cast<int16_t>(c);
            on_take(c);
            e.gen.cell_mark[c] = 0;
            marks.zero(c);
        }
    }
}

}  // namespace

template <int S> void mark_fallback(Engine& e) {
    mark_list(e, e.gen.threat_lists[OWN_FOUR].data());
    mark_list(e, e.gen.threat_lists[OWN_OPEN_THREE].data());
    mark_list(e, e.gen.threat_lists[OWN_DOUBLE_THREE].data());
    // Each detector sees the marks of the ones before it, so the order matters. The two
    // sides run the own threes and own fours in opposite order.
    mark_opponent_threes<S>(e);
    if constexpr (S == SIDE_X) {
        mark_own_fours<S>(e, LEVEL_OPEN_ONE);
        mark_own_threes<S>(e);
    } else {
        mark_own_threes<S>(e);
        mark_own_fours<S>(e, LEVEL_OPEN_ONE);
    }
    mark_opponent_fours<S>(e, LEVEL_OPEN_ONE);
    // Every cell the triage examined becomes a candidate.
    const int n = e.gen.excluded_cells[0];
    for (int i = 1; i <= n; ++i) {
        int16_t& m = e.gen.cell_mark[e.gen.excluded_cells[i]];
        m = add16(m, 1);
    }
}

template <int S> void select_moves(Engine& e, GenRequest& req) {
    add_scores_to_marks<S>(e);
    const int16_t opp_double_three_bonus = static_cast<int16_t>(e.tables.params.mark_bonus - 10);
    const int16_t own_four_bonus = static_cast<int16_t>(e.tables.params.mark_bonus - 30);
    const auto& l11 = e.gen.threat_lists[OPP_DOUBLE_THREE];
    for (int i = 1; i <= l11[0]; ++i) {
        int16_t& m = e.gen.cell_mark[l11[i]];
        if (m != 0) m = add16(m, opp_double_three_bonus);
    }
    const auto& l10 = e.gen.threat_lists[OWN_FOUR];
    const uint8_t* primary = primary_class<S>(e.gen);
    for (int i = 1; i <= l10[0]; ++i) {
        const int c = l10[i];
        int16_t& m = e.gen.cell_mark[c];
        if (m != 0 && primary[c] == FOUR_KEEPING_THREE) m = add16(m, own_four_bonus);
    }
    take_marked_cells(e, req, [](int) {});
}

template <int S> void select_leaf_moves(Engine& e, GenRequest& req) {
    add_scores_to_marks<S>(e);
    add_scores_to_marks<S ^ 3>(e);
    LeafValue value(e.tables.params, e.gen.threat_lists[OWN_FOUR].count(), e.gen.threat_lists[OPP_FOUR].count());
    const int16_t* opp_score = opp_scores<S>(e.pos);
    take_marked_cells(e, req, [&](int c) { value.take(e.gen.cell_mark[c], e.gen.defence_mark[c], opp_score[c]); });
    e.gen.leaf_eval = value.value() + leaf_path_term(e, S, req.path_counts);
}

template void mark_fallback<SIDE_X>(Engine&);
template void mark_fallback<SIDE_O>(Engine&);
template void select_moves<SIDE_X>(Engine&, GenRequest&);
template void select_moves<SIDE_O>(Engine&, GenRequest&);
template void select_leaf_moves<SIDE_X>(Engine&, GenRequest&);
template void select_leaf_moves<SIDE_O>(Engine&, GenRequest&);

}  // namespace pentad
