// The search entry and the root search. The root asks the generator for its candidates,
// plays a decided position at once, and otherwise searches the candidates one after
// another, each with the whole root budget, keeping the best. A book move is tried first;
// the opening rules (opening/opening.h) then decide its part, and that of the second
// move's bonuses, in the values. In the deepening mode think runs the root search more
// than once (search/deepen.cpp).
#include "search/root.h"

#include <cstdint>
#include <cstdlib>

#include "movegen/generator.h"
#include "movegen/width.h"
#include "opening/opening.h"
#include "search/deepen.h"
#include "search/gen_memo.h"
#include "search/move_order.h"
#include "search/node.h"
#include "search/time_budget.h"

namespace pentad {

void think(Engine& e) {
    e.search.think_ran = 1;
    const int side = side_to_move(e.game.move_number);
    e.search.leaf_width = leaf_width_for(e.game.move_number);
    if (e.search.root_budget_override > 0) e.search.root_budget = e.search.root_budget_override;
    time_budget(e);
    e.search.budget_reached = e.search.root_budget;
    if (e.search.deepen) search_root_deepening(e, side);
    else search_root(e, side);
}

namespace {

// The generator memo answers the nodes of one root search, from its start to its end.
struct MemoScope {
    Engine& e;
    explicit MemoScope(Engine& engine) : e(engine) { gen_memo_begin(e); }
    ~MemoScope() { gen_memo_end(e); }
    MemoScope(const MemoScope&) = delete;
    MemoScope& operator=(const MemoScope&) = delete;
};

}  // namespace

void set_up_root(Engine& e, int side) {
    SearchState& s = e.search;
    s.root_counts = LineCounts{};
    // The side to move at the root never receives a wide list anywhere in the tree.
    s.root_counts.wide_counts[side] = 1;
    s.extension_count = 0;
    build_budget_thresholds(e);
    s.root_side = side;
}

namespace {

// The root's candidates from the generator. Nothing offered and no win: the first cell
// the generator examined. A quiet root has examined none and keeps no cell (-1): the turn
// driver then plays the most central empty cell rather than whatever an earlier call left
// in the list.
void generate_root_moves(Engine& e, int side) {
    GenRequest& req = e.gen.gen_request;
    req.side = side;
    req.budget = e.search.root_budget;
    req.ply = 0;
    req.moves = e.search.root_moves.data();
    req.path_counts = e.search.root_counts.path_counts;
    gen_moves_for(e, req);
    int16_t* moves = e.search.root_moves.data();
    if (moves[0] == 0 && !e.gen.win_found && !e.gen.quiet_position)
        moves[1] = static_cast<int16_t>(e.gen.excluded_cells[1]);
}

// A root decided without a search: a win, a quiet position, a single candidate or none
// that defends. Its move becomes the best line.
bool decided_without_search(Engine& e) {
    const int16_t* moves = e.search.root_moves.data();
    const GenState& g = e.gen;
    if (moves[0] > 1 && !g.win_found && !g.quiet_position) return false;
    e.search.root_decision = g.win_found        ? ROOT_WIN
                             : g.quiet_position ? ROOT_QUIET
                             : moves[0] == 1    ? ROOT_SINGLE
                                                : ROOT_LOST;
    e.search.best_line[0] = 1;
    e.search.best_line[1] = moves[1];
    return true;
}

}  // namespace

void search_root(Engine& e, int side) {
    const MemoScope memo(e);
    set_up_root(e, side);
    generate_root_moves(e, side);
    SearchState& s = e.search;
    s.best_line[0] = 0;
    s.root_decision = ROOT_SEARCHED;
    if (decided_without_search(e)) return;

    int16_t* moves = s.root_moves.data();
    s.best_score = NO_SCORE;
    int32_t alpha = LOSS_SCORE;
    if (e.game.book_hit) move_to_front(moves, e.game.game_record[e.game.move_number]);

    Line line;
    for (int16_t& entry : line.e) entry = -1;
    for (int i = 1;; ++i) {
        const int m = moves[i];
        line[0] = 0;
        line[1] = static_cast<int16_t>(m);
        const NodeResult r = search_node(e, {m, side ^ 3, 1}, {LOSS_SCORE, -alpha}, s.root_budget, line, s.root_counts);
        int32_t v = -r.value;
        s.root_searched = 1;
        // A move whose search ran into the limit cannot become best, except the first.
        if (time_up(e)) {
            v = alpha;
            if (i == 1) s.root_decision = ROOT_UNVALUED;  // kept as best, but with no value
        }
        if (v > s.best_score) {
            s.best_line = line;
            s.best_score = v;
            alpha = v;
            // After a four and its forced block: the root side's next move is tried next.
            if (r.made_four && line[0] >= 2) promote_move(moves, i + 1, line[3]);
            apply_opening_rules(e, i, m, v, alpha);
        }
        if (i >= moves[0] || time_up(e)) break;
    }
}

}  // namespace pentad
