// The search entry and the root search. The root asks the generator for its candidates,
// plays a decided position at once, and otherwise searches the candidates one after
// another, each with the whole root budget, keeping the best. The opening rules act
// here: a book move is tried first and either played outright or given its bonus, and
// at the second move the neighbour bonuses are added to the values. In the deepening
// mode think runs the root search more than once (search/deepen.cpp).
#include "search/root.h"

#include <cstdint>
#include <cstdlib>

#include "movegen/generator.h"
#include "movegen/width.h"
#include "search/move_order.h"
#include "search/deepen.h"
#include "search/gen_memo.h"
#include "search/node.h"
#include "search/time_budget.h"

namespace pentad {

void think(Engine& e) {
    e.search.think_ran = 1;
    const int side = (e.game.move_number % 2 == 1) ? SIDE_X : SIDE_O;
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

void search_root(Engine& e, int side) {
    const MemoScope memo(e);
    for (int s = 0; s < 3; ++s) {
        e.search.root_wide_counts[s] = 0;
        e.search.root_path_counts[s] = 0;
    }
    // The side to move at the root never receives a wide list anywhere in the tree.
    e.search.root_wide_counts[side] = 1;
    e.search.extension_count = 0;
    build_budget_thresholds(e);
    e.search.root_side = side;

    GenRequest& req = e.gen.gen_request;
    req.side = side;
    req.budget = e.search.root_budget;
    req.ply = 0;
    req.moves = e.search.root_moves.data();
    req.path_counts = e.search.root_path_counts;
    gen_moves_for(e, req);

    int16_t* moves = e.search.root_moves.data();
    e.search.best_line[0] = 0;
    // Nothing offered and no win: the first cell the generator examined. A quiet root
    // has examined none and keeps no cell (-1): the turn driver then plays the most
    // central empty cell rather than whatever an earlier call left in the list.
    if (moves[0] == 0 && !e.gen.win_found && !e.gen.quiet_position)
        moves[1] = static_cast<int16_t>(e.gen.excluded_cells[1]);
    e.search.root_decision = ROOT_SEARCHED;
    if (moves[0] <= 1 || e.gen.win_found || e.gen.quiet_position) {
        e.search.root_decision = e.gen.win_found        ? ROOT_WIN
                          : e.gen.quiet_position ? ROOT_QUIET
                          : moves[0] == 1    ? ROOT_SINGLE
                                             : ROOT_LOST;
        e.search.best_line[0] = 1;
        e.search.best_line[1] = moves[1];
        return;
    }

    e.search.best_score = NO_SCORE;
    int32_t alpha = LOSS_SCORE;
    const int book_move = e.game.game_record[e.game.move_number];
    if (e.game.book_hit) move_to_front(moves, book_move);

    Line line;
    for (int16_t& entry : line.e) entry = -1;

    const int o = side ^ 3;
    for (int i = 1;; ++i) {
        const int m = moves[i];
        line[0] = 0;
        line[1] = static_cast<int16_t>(m);
        uint8_t flag = 0;
        int32_t v = -search_node(e, m, o, 1, LOSS_SCORE, -alpha, e.search.root_budget, line,
                                 e.search.root_path_counts, flag, e.search.root_wide_counts);
        e.search.root_searched = 1;
        // A move whose search ran into the limit cannot become best, except the first.
        if (time_up(e)) {
            v = alpha;
            if (i == 1) e.search.root_decision = ROOT_UNVALUED;  // kept as best, but with no value
        }
        if (v > e.search.best_score) {
            e.search.best_line = line;
            e.search.best_score = v;
            alpha = v;
            // After a four and its forced block: the root side's next move is tried next.
            if (flag && line[0] >= 2) promote_move(moves, i + 1, line[3]);
            if (i == 1 && e.game.book_hit) {
                if (e.game.strict_opening == 1 && e.game.move_number > 2) {
                    e.search.best_score = alpha = BOOK_SCORE;
                    e.search.root_decision = ROOT_BOOK;
                } else if (e.game.strict_opening == 0 && std::abs(v) < DECIDED_SCORE) {
                    e.search.best_score = alpha = v + e.game.cell_bonus[m];
                }
            }
            if (e.game.move_number == 2 && std::abs(v) < DECIDED_SCORE) {
                e.search.best_score += e.game.cell_bonus[m];
                alpha += e.game.cell_bonus[m];
            }
        }
        if (i >= moves[0] || time_up(e)) break;
    }
}

}  // namespace pentad
