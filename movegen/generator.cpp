// The move generator of the side to move S. One call sorts the best-scoring empty cells
// into the threat lists (twelve triage passes of four cells each, alternating between
// the two sides' scores), then walks the ladder of decisions: own five, block of the
// opponent's five, winning fours, the checked four-three and two-step wins, the defence
// set against the opponent's threats, a winning double three, and otherwise the
// fallback candidates. The final selection turns the marks into the move list.
// It runs at every node of the search: no allocation, fixed-size locals only.
#include "movegen/generator.h"

#include <cstdint>
#include <cstring>

#include "common/checks.h"
#include "movegen/block_pick.h"
#include "movegen/gen_interface.h"
#include "movegen/selection.h"
#include "movegen/width.h"
#include "threats/combos.h"
#include "threats/defences.h"
#include "threats/merit.h"

namespace pentad {

namespace {

constexpr int TRIAGE_PASSES = 12;
// Which score each pass picks over: true for the side to move's, false for the opponent's.
constexpr bool PASS_IS_OWN[TRIAGE_PASSES] = {true,  true,  false, true,  false, true,
                                             false, true,  false, true,  false, true};

// Room for a defence set: every cell of the board, plus slack for repeated entries.
constexpr int DEFENCE_LIST_CAPACITY = CELLS + 64;

inline void play(int16_t* moves, int cell) {
    moves[0] = 1;
    moves[1] = static_cast<int16_t>(cell);
}

// How the triage ended: no cell worth a look (a quiet position), an own five found, or
// every pass run.
enum class TriageEnd { quiet, own_five, complete };

// The triage: twelve passes, each taking the four best cells of one side's scores and
// sorting them into the threat lists in both views. The threat lists' counts and the
// count of cells taken are kept in locals and stored once when it ends; the lists and
// excluded_cells then hold every cell examined.
template <int S> TriageEnd triage(Engine& e) {
    auto& lists = e.gen.threat_lists;
    int count[THREAT_LISTS] = {};
    int excluded = 0;
    const auto store_counts = [&] {
        for (int l = 1; l <= LAST_THREAT_LIST; ++l) lists[l][0] = static_cast<int16_t>(count[l]);
        e.gen.excluded_cells[0] = excluded;
    };
    const auto append = [&](int list, int cell) { lists[list][++count[list]] = static_cast<int16_t>(cell); };

    // The passes pick over copies of the two scores with their block maxima; the copies
    // follow every cell taken, so that each pass reads only the blocks that can hold its
    // four cells.
    const int threshold = e.tables.candidate_threshold;
    BlockPick own_pick, opp_pick;
    own_pick.build(own_scores<S>(e.pos));
    opp_pick.build(opp_scores<S>(e.pos));
    for (int p = 0; p < TRIAGE_PASSES; ++p) {
        const Top4Picks picks = pick_top4_blocks(e, PASS_IS_OWN[p] ? own_pick : opp_pick);
        int16_t slot[4];
        int filled = 0;
        while (filled < 4 && picks.top4_score[filled] > threshold) {
            slot[filled] = picks.top4_cell[filled];
            ++filled;
        }
        if (p == 0 && filled == 0) {
            store_counts();
            return TriageEnd::quiet;
        }
        if (filled == 0) continue;
        // The classes of the pass's cells in both views at once (the slots it lacks
        // repeat its first cell).
        for (int k = filled; k < 4; ++k) slot[k] = slot[0];
        FourCellsLowest low;
        two_lowest_of_four<S>(e, slot, low);
        // Own view: an empty cell joins its list (and a combination list for the two
        // combination categories) and is taken out of play. The passes read only the pick
        // copies, so the cell's value is zeroed there alone; the engine's scores stay
        // untouched and need no restoring when the triage ends.
        for (int k = 0; k < filled; ++k) {
            const int c = slot[k];
            const int list = classify_own<S>(e, c, {low.best[k], low.second[k]}, append);
            if (e.pos.board[c] == EMPTY) {
                own_pick.zero(c);
                opp_pick.zero(c);
                append(list, c);
                e.gen.excluded_cells[++excluded] = c;
            }
        }
        if (count[OWN_FIVE] != 0) {
            store_counts();
            return TriageEnd::own_five;
        }
        for (int k = 0; k < filled; ++k) {
            const int c = slot[k];
            const int list = classify_opponent<S>(e, c, {low.best[4 + k], low.second[4 + k]}, append);
            if (e.pos.board[c] == EMPTY) append(list, c);
        }
    }
    store_counts();
    return TriageEnd::complete;
}

// The ladder of decisions the lists force, up to the defence: the block of the
// opponent's five, an own straight four or double four, a confirmed four-three, the
// two-step wins. True when it decided the call's moves. The marks are cleared once the
// block is ruled out, since the four-three confirmation marks cells.
template <int S> bool decided_by_fours(Engine& e, int16_t* moves) {
    const auto& lists = e.gen.threat_lists;
    if (lists[OPP_FIVE][0] != 0) {
        e.gen.forced_reply = 1;
        play(moves, lists[OPP_FIVE][1]);
        return true;
    }

    std::memset(e.gen.cell_mark, 0, sizeof e.gen.cell_mark);  // includes the extra slot
    std::memset(e.gen.defence_mark, 0, sizeof e.gen.defence_mark);

    for (const int list : {OWN_STRAIGHT_FOUR, OWN_DOUBLE_FOUR}) {
        if (lists[list][0] != 0) {
            e.gen.win_found = 1;
            play(moves, lists[list][1]);
            return true;
        }
    }
    for (int i = 1; i <= lists[OWN_FOUR_THREE][0]; ++i) {
        const int c = lists[OWN_FOUR_THREE][i];
        if (confirm_four_three<S>(e, c, moves)) {
            e.gen.win_found = 1;
            play(moves, c);
            return true;
        }
    }
    if ((lists[OWN_COMBO_VIA_THREE][0] != 0 && combo_via_three<S>(e, moves)) ||
        (lists[OWN_COMBO_VIA_TWO][0] != 0 && lists[OWN_FOUR][0] >= 3 && combo_via_two<S>(e, moves))) {
        e.gen.win_found = 1;
        return true;
    }
    return false;
}

// The defence set: the cells that answer every threat of the opponent at once, each
// threat's set of answers intersected with the others'. When the opponent has such a
// threat the set's cells get the defence mark and defence_count their number (at least
// 1); false when there is none, and nothing is marked.
template <int S> bool mark_defence_set(Engine& e) {
    const auto& lists = e.gen.threat_lists;
    int16_t kept[1 + DEFENCE_LIST_CAPACITY];
    int16_t fresh[1 + DEFENCE_LIST_CAPACITY];
    kept[0] = -1;  // no set yet
    for (int i = 1; i <= lists[OPP_STRAIGHT_FOUR][0]; ++i) {
        defend_straight_four<S>(e, lists[OPP_STRAIGHT_FOUR][i], fresh);
        intersect_defences(kept, fresh);
    }
    for (int i = 1; i <= lists[OPP_DOUBLE_FOUR][0]; ++i) {
        defend_double_four<S>(e, lists[OPP_DOUBLE_FOUR][i], fresh);
        intersect_defences(kept, fresh);
    }
    for (int i = 1; i <= lists[OPP_FOUR_THREE][0]; ++i)
        if (defend_four_three<S>(e, lists[OPP_FOUR_THREE][i], fresh)) intersect_defences(kept, fresh);
    for (int i = 1; i <= lists[OPP_COMBO_VIA_THREE][0]; ++i)
        if (defend_combo_via_three<S>(e, lists[OPP_COMBO_VIA_THREE][i], fresh)) intersect_defences(kept, fresh);
    for (int i = 1; i <= lists[OPP_COMBO_VIA_TWO][0]; ++i)
        if (defend_combo_via_two<S>(e, lists[OPP_COMBO_VIA_TWO][i], fresh)) intersect_defences(kept, fresh);
    if (kept[0] < 0) return false;

    const int16_t value = static_cast<int16_t>(e.tables.params.defence_value);
    for (int i = 1; i <= kept[0]; ++i) e.gen.cell_mark[kept[i]] = value;
    e.gen.defence_count = kept[0] > 0 ? kept[0] : 1;
    return true;
}

}  // namespace

template <int S> void gen_moves(Engine& e, GenRequest& req) {
    PENTAD_STATE_GUARD(e);
    const auto& lists = e.gen.threat_lists;
    int16_t* moves = req.moves;
    moves[0] = 0;
    e.gen.forced_reply = 0;
    e.gen.quiet_position = 0;
    e.gen.win_found = 0;
    e.gen.defence_count = 1;
    req.width = request_width(e, req.budget, req.ply);

    switch (triage<S>(e)) {
        case TriageEnd::quiet:
            e.gen.quiet_position = 1;
            moves[1] = -1;
            return;
        case TriageEnd::own_five:
            e.gen.win_found = 1;
            play(moves, lists[OWN_FIVE][1]);
            return;
        case TriageEnd::complete: break;
    }

    // leaf_node is decided here and only here.
    e.gen.leaf_node = req.budget < LEAF_BUDGET && no_forcing_threat(lists);
    if (e.gen.leaf_node) req.width = e.search.leaf_width;

    if (decided_by_fours<S>(e, moves)) return;

    if (mark_defence_set<S>(e)) {
        mark_own_fours<S>(e, LEVEL_OPEN_THREE);
        // O also weighs the opponent's fours and open threes around the defence; X
        // proposes only its own counter-fours.
        if constexpr (S == SIDE_O) {
            mark_opponent_fours<S>(e, LEVEL_FOUR);
            mark_opponent_threes<S>(e);
        }
        e.gen.forced_reply = 1;
    } else if (lists[OWN_DOUBLE_THREE][0] != 0 && lists[OPP_FOUR][0] == 0 && lists[OPP_FOUR_THREE][0] == 0) {
        e.gen.win_found = 1;  // own double three, the opponent has no four
        play(moves, lists[OWN_DOUBLE_THREE][1]);
        return;
    } else {
        if (!e.gen.leaf_node && wide_fallback(req.ply, req.path_counts)) req.width = WIDE_FALLBACK_WIDTH;
        mark_fallback<S>(e);
    }

    if (e.gen.leaf_node) select_leaf_moves<S>(e, req);
    else select_moves<S>(e, req);
}

template void gen_moves<SIDE_X>(Engine&, GenRequest&);
template void gen_moves<SIDE_O>(Engine&, GenRequest&);

void gen_moves_for(Engine& e, GenRequest& req) {
    if (req.side == SIDE_X) gen_moves<SIDE_X>(e, req);
    else gen_moves<SIDE_O>(e, req);
}

}  // namespace pentad
