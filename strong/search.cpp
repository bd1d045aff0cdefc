/*
 * Iterative deepening with a principal variation search, in which values are always from the side
 * to move's view. run sorts the given root moves and calls root once or more per depth with a
 * window around the last value; root and node play and undo moves on the caller's board, and leaf
 * settles the horizon with the evaluation and the threat solver. The transposition table, killers
 * and history carry what one subtree learned into the ordering of others. Once stop_ is set,
 * values coming back up are meaningless, so a caller must restore the board and then test it
 * before using them.
 */
#include "strong/search.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "strong/eval.h"

namespace pentad::strong {

namespace {

constexpr int CLOCK_MASK = 255;           // the clock is read every 256 nodes
// Half the width of the first window: a previous value of 100 gives 60 to 140.
constexpr Value ASPIRATION_WINDOW = 40;
constexpr int ASPIRATION_DEPTH = 5;
constexpr int FUTILITY_DEPTH = 5;
constexpr Value FUTILITY_MARGIN = 70;     // per ply of depth
constexpr int NULL_MOVE_DEPTH = 3;
constexpr int LEAF_VCF_FOURS = 12;        // the threat solver at the horizon: fours in a row
constexpr uint64_t LEAF_VCF_NODES = 2000; // and nodes
constexpr int32_t TT_MOVE_SCORE = 1 << 30;
// Even the second killer stays close to the largest history share, 16384 / 4 = 4096, while both
// stay below the score for making a double three.
constexpr int32_t KILLER_SCORE[2] = {5000, 4000};
constexpr int32_t HISTORY_LIMIT = 16384;

// Moves searched at a node off the principal line before the quiet rest is skipped.
int move_count_limit(int depth) {
    // Depth 4 gives 3 + 6 = 9 moves, as 4 to the power 1.4 is about 6.96. Depths beyond 63 share
    // the last entry.
    static const auto limits = [] {
        std::array<int, 64> l{};
        for (int d = 0; d < 64; ++d) l[d] = 3 + static_cast<int>(std::pow(d, 1.4));
        return l;
    }();
    return limits[std::min(depth, 63)];
}

// Plies taken off a late move, growing with the logarithms of depth and move number: 8 and 8 give
// 0.4 + 2.16, cut to 2. Row and column 0 stay zero, which keeps log(0) out.
struct Reductions {
    std::array<std::array<int8_t, 64>, 64> r{};
    Reductions() {
        for (int d = 1; d < 64; ++d)
            for (int m = 1; m < 64; ++m) r[d][m] = static_cast<int8_t>(0.4 + std::log(d) * std::log(m) / 2.0);
    }
    int operator()(int depth, int moves) const { return r[std::min(depth, 63)][std::min(moves, 63)]; }
};

const Reductions& reductions() {
    static const Reductions table;
    return table;
}

// A move that makes an open three or more, or takes a double threat away from the
// opponent: never reduced or pruned.
bool is_noisy(const Board& b, Sq m, int us) {
    // Reads the threats on the still empty cell, so it must be called before the move is played or
    // after it is undone.
    return b.threat(m, us) >= THREAT_OPEN_THREE || b.threat(m, other(us)) >= THREAT_DOUBLE_THREE;
}

}  // namespace

bool Search::out_of_time() {
    if (stop_) return true;
    // A node limit of 0 means none, and a null clock means no time limit. stop_ stays set until
    // the next run clears it.
    if (limits_.nodes && nodes_ >= limits_.nodes) stop_ = true;
    else if ((nodes_ & CLOCK_MASK) == 0 && clock_ && clock_->elapsed_ms() - start_ms_ >= limits_.hard_ms) stop_ = true;
    return stop_;
}

// Row ply holds the line from ply on, and pv_length_ is the ply at which it ends, not a count. At
// ply 2 with pv_length_[3] = 5, entries 3 and 4 are copied and this row also ends at 5.
void Search::update_pv(int ply, Sq move) {
    pv_[ply][ply] = move;
    const int child_end = pv_length_[ply + 1] > ply + 1 ? pv_length_[ply + 1] : ply + 1;
    for (int i = ply + 1; i < child_end; ++i) pv_[ply][i] = pv_[ply + 1][i];
    pv_length_[ply] = child_end;
}

void Search::order(ScoredMove* moves, int n, Sq tt_move, int ply) const {
    const int us = b_->side_to_move();
    for (int i = 0; i < n; ++i) {
        ScoredMove& m = moves[i];
        if (m.sq == tt_move) m.score = TT_MOVE_SCORE;
        else {
            if (m.sq == killers_[ply][0]) m.score += KILLER_SCORE[0];
            else if (m.sq == killers_[ply][1]) m.score += KILLER_SCORE[1];
            m.score += history_[us][m.sq] / 4;
        }
    }
    sort_moves(moves, n);
}

void Search::update_quiet_stats(Sq best, const ScoredMove* tried, int tried_count, int depth, int ply) {
    const int us = b_->side_to_move();
    // Shifting only when best is new keeps the two killers distinct.
    if (killers_[ply][0] != best) {
        killers_[ply][1] = killers_[ply][0];
        killers_[ply][0] = best;
    }
    // Depth 5 earns 400; the cap of 4096 is reached at depth 16.
    const int32_t bonus = std::min(depth * depth * 16, HISTORY_LIMIT / 4);
    auto add = [&](Sq s, int32_t delta) {
        int32_t& h = history_[us][s];
        // The pull towards zero grows with h, which keeps it within HISTORY_LIMIT: at h = 8192 a
        // bonus of 400 adds only 200, and at 16384 it adds nothing.
        h += delta - h * std::abs(delta) / HISTORY_LIMIT;
    };
    add(best, bonus);
    for (int i = 0; i < tried_count; ++i) add(tried[i].sq, -bonus);
}

Value Search::leaf(Value beta, int ply) {
    Board& b = *b_;
    const Value eval = evaluate(b);
    // A value already at beta cuts off, so the solver runs only when a win could change the
    // result.
    if (eval >= beta) return eval;
    ThreatLine line;
    const bool win = solver_.vcf(b, LEAF_VCF_FOURS, LEAF_VCF_NODES, &line, true);
    // The solver's nodes count towards the node limit as well.
    nodes_ += solver_.nodes();
    return win ? win_in(ply + line.plies_to_five) : eval;
}

// PV marks nodes searched with an open window; the others get a window of width one. cut_node
// marks a node expected to fail high, whose late moves are reduced one ply more. The result may
// lie outside alpha and beta.
template <bool PV>
Value Search::node(int depth, Value alpha, Value beta, int ply, bool cut_node) {
    pv_length_[ply] = ply;
    ++nodes_;
    if (out_of_time()) return 0;
    Board& b = *b_;
    const int us = b.side_to_move(), them = other(us);
    if (b.count(us, THREAT_FIVE)) return win_in(ply + 1);
    const int their_fives = b.count(them, THREAT_FIVE);
    // One move blocks one five point, and the other is then played two plies from here.
    if (their_fives >= 2) return loss_in(ply + 2);
    // Valid only when no five must be blocked first: the four comes at ply + 1, the block at ply +
    // 2 and the five at ply + 3.
    if (their_fives == 0 && b.count(us, THREAT_WIN_FOUR)) return win_in(ply + 3);
    if (ply >= MAX_PLY - 2) return evaluate(b);
    // No loss here can come sooner than ply + 2 and no win sooner than ply + 1. If that empties
    // the window, nothing below can matter.
    alpha = std::max(alpha, loss_in(ply + 2));
    beta = std::min(beta, win_in(ply + 1));
    if (alpha >= beta) return alpha;
    if (their_fives == 1) {
        const Sq block = b.find(them, THREAT_FIVE);
        b.play(block);
        // The block is the only move that does not lose at once, so it costs no depth and a run of
        // fours is followed past the horizon; the ply limit above ends it.
        const Value v = -node<PV>(depth, -beta, -alpha, ply + 1, !cut_node);
        b.undo();
        if (PV && !stop_) update_pv(ply, block);
        return v;
    }
    if (depth <= 0) return leaf(beta, ply);

    const uint64_t key = b.hash();
    Sq tt_move = NO_SQ;
    Value eval;
    if (const TTEntry* e = tt_.probe(key)) {
        tt_move = e->move;
        // Decided values count plies from the root, yet a position can recur at another ply, so
        // they are converted on the way in and out of the table.
        const Value tt_value = TranspositionTable::from_tt(e->value, ply);
        const Bound bound = e->bound();
        if (!PV && e->depth >= depth &&
            (bound == BOUND_EXACT || (bound == BOUND_LOWER && tt_value >= beta) ||
             (bound == BOUND_UPPER && tt_value <= alpha)))
            return tt_value;
        eval = e->eval;
    } else {
        eval = evaluate(b);
    }

    const bool threatened = b.count(them, THREAT_WIN_FOUR) > 0;
    if (!PV && !threatened && !is_decided(beta) && depth <= FUTILITY_DEPTH && eval - FUTILITY_MARGIN * depth >= beta)
        return eval;
    // Null move: when even passing keeps the value above beta, a real move will too.
    if (!PV && !threatened && !is_decided(beta) && depth >= NULL_MOVE_DEPTH && eval >= beta && !null_line_) {
        // At depth 8, r is 5 and the reply is searched to depth 2. null_line_ bars a second pass
        // anywhere below this one.
        const int r = 3 + depth / 4;
        b.pass();
        null_line_ = true;
        const Value v = -node<false>(depth - 1 - r, -beta, -beta + 1, ply + 1, !cut_node);
        null_line_ = false;
        b.unpass();
        if (stop_) return 0;
        // A decided value reached by passing is not returned as a proven result; the real moves
        // are searched instead.
        if (v >= beta && !is_decided(v)) return v;
    }

    ScoredMove* moves = move_stack_[ply];
    // generate_defences needs a position without five points on either side, which the returns
    // above ensure.
    const int n = threatened ? generate_defences(b, moves) : generate_all(b, moves);
    // With no defence the opponent makes the four at ply + 2 and the five at ply + 4. Without a
    // threat, no candidate cell is left and the value is level.
    if (n == 0) return threatened ? loss_in(ply + 4) : 0;
    order(moves, n, tt_move, ply);

    const Value alpha_start = alpha;
    Value best = -INFINITE;
    Sq best_move = NO_SQ;
    int searched = 0;
    ScoredMove quiets[64];
    int quiet_count = 0;
    for (int i = 0; i < n; ++i) {
        const Sq m = moves[i].sq;
        const bool noisy = is_noisy(b, m, us);
        // Nothing is skipped while each searched move loses, as a later one may save the game. The
        // loop goes on rather than ending, so noisy moves further down still get searched.
        if (!PV && !threatened && !noisy && best > -DECIDED && searched >= move_count_limit(depth))
            continue;
        b.play(m);
        const int new_depth = depth - 1;
        Value v;
        if (searched == 0) {
            v = -node<PV>(new_depth, -beta, -alpha, ply + 1, !PV && !cut_node);
        } else {
            int r = 0;
            if (depth >= 3 && searched >= 2 && !noisy && !threatened) {
                r = reductions()(depth, searched);
                if (PV) r -= 1;
                if (cut_node) r += 1;
                if (m == killers_[ply][0] || m == killers_[ply][1]) r -= 1;
                r -= history_[us][m] / 6000;
                // Depth is at least 3 here, so the reduced search keeps at least one ply and does
                // not fall straight into leaf.
                r = std::clamp(r, 0, std::max(new_depth - 1, 0));
            }
            // A late move must first beat alpha in a narrow, perhaps reduced search. If it does,
            // it is tried again at full depth, and then with the full window when an exact value
            // is needed.
            v = -node<false>(new_depth - r, -alpha - 1, -alpha, ply + 1, true);
            if (v > alpha && r > 0) v = -node<false>(new_depth, -alpha - 1, -alpha, ply + 1, !cut_node);
            if (PV && v > alpha && v < beta) v = -node<true>(new_depth, -beta, -alpha, ply + 1, false);
        }
        b.undo();
        if (stop_) return 0;
        ++searched;
        if (v > best) {
            best = v;
            if (v > alpha) {
                best_move = m;
                if (PV) update_pv(ply, m);
                if (v >= beta) break;
                alpha = v;
            }
        }
        // A move that cuts off has left the loop by now, so the list holds only quiet moves that
        // failed and deserve the history penalty.
        if (!noisy && quiet_count < 64) quiets[quiet_count++] = moves[i];
    }
    if (best >= beta && !is_noisy(b, best_move, us)) update_quiet_stats(best_move, quiets, quiet_count, depth, ply);
    // When nothing beat alpha, best_move is still NO_SQ and best is only an upper bound.
    const Bound bound = best >= beta ? BOUND_LOWER : PV && best > alpha_start ? BOUND_EXACT : BOUND_UPPER;
    tt_.store(key, TranspositionTable::to_tt(best, ply), eval, best_move, depth, bound);
    return best;
}

Value Search::root(int depth, Value alpha, Value beta) {
    Board& b = *b_;
    pv_length_[0] = 0;
    Value best = -INFINITE;
    for (int i = 0; i < root_count_; ++i) {
        const Sq m = root_moves_[i].sq;
        b.play(m);
        Value v;
        if (i == 0) {
            v = -node<true>(depth - 1, -beta, -alpha, 1, false);
        } else {
            v = -node<false>(depth - 1, -alpha - 1, -alpha, 1, true);
            // The first move sets the value to beat; a later one gets the full window only after
            // beating alpha in the narrow one.
            if (v > alpha && v < beta && !stop_) v = -node<true>(depth - 1, -beta, -alpha, 1, false);
        }
        b.undo();
        if (stop_) break;
        if (v > best) best = v;
        if (v > alpha) {
            update_pv(0, m);
            // The new best goes first; the others keep their order.
            RootMove moved = root_moves_[i];
            moved.value = v;
            for (int j = i; j > 0; --j) root_moves_[j] = root_moves_[j - 1];
            root_moves_[0] = moved;
            if (v >= beta) break;
            alpha = v;
        }
    }
    return best;
}

// Needs at least one root move and at most MAX_MOVES. Killers are cleared because plies now mean
// other positions, while history is halved so that older results fade but still help.
SearchReport Search::run(Board& b, const ScoredMove* root_moves, int root_count, const SearchLimits& limits,
                         Platform* clock) {
    b_ = &b;
    clock_ = clock;
    limits_ = limits;
    start_ms_ = clock ? clock->elapsed_ms() : 0;
    nodes_ = 0;
    stop_ = false;
    tt_.new_search();
    for (auto& k : killers_) k[0] = k[1] = NO_SQ;
    for (auto& side : history_)
        for (int32_t& h : side) h /= 2;

    ScoredMove sorted[MAX_MOVES];
    std::copy(root_moves, root_moves + root_count, sorted);
    sort_moves(sorted, root_count);
    root_count_ = root_count;
    for (int i = 0; i < root_count; ++i) root_moves_[i] = {sorted[i].sq, -INFINITE, -INFINITE};

    SearchReport report;
    // A legal answer stands ready even if the first depth is stopped early.
    report.move = root_moves_[0].sq;
    report.pv_length = 1;
    report.pv[0] = report.move;
    Value previous = 0;
    for (int depth = 1; depth <= limits.max_depth; ++depth) {
        Value delta = ASPIRATION_WINDOW;
        Value alpha = -INFINITE, beta = INFINITE;
        if (depth >= ASPIRATION_DEPTH && !is_decided(previous)) {
            alpha = std::max(previous - delta, -INFINITE);
            beta = std::min(previous + delta, INFINITE);
        }
        const Sq first_before = root_moves_[0].sq;
        Value v = 0;
        for (;;) {
            v = root(depth, alpha, beta);
            if (stop_) break;
            if (v <= alpha && alpha > -INFINITE) {
                // After failing low at 50 in the window 60 to 140, the next window is 10 to 100.
                // Each failure doubles delta, and past 1000 the failing side opens completely.
                beta = (alpha + beta) / 2;
                alpha = delta > 1000 ? -INFINITE : std::max(v - delta, -INFINITE);
            } else if (v >= beta && beta < INFINITE) {
                beta = delta > 1000 ? INFINITE : std::min(v + delta, INFINITE);
            } else {
                break;
            }
            delta *= 2;
        }
        const bool complete = !stop_;
        // A stopped iteration still counts when a move searched in it to the end beat the
        // window: the first root move is then that move.
        if (!complete && !(root_moves_[0].value > -INFINITE && pv_length_[0] > 0 && pv_[0][0] == root_moves_[0].sq))
            break;
        if (root_moves_[0].sq != report.move) ++report.best_changes;
        report.move = root_moves_[0].sq;
        report.value = complete ? v : root_moves_[0].value;
        report.depth = depth;
        report.pv_length = std::max(pv_length_[0], 1);
        for (int i = 0; i < report.pv_length; ++i) report.pv[i] = pv_[0][i];
        report.pv[0] = report.move;
        if (!complete) break;
        for (int i = 0; i < root_count_; ++i) {
            root_moves_[i].previous = root_moves_[i].value;
            // Cleared so that a stopped next depth can tell whether a move was scored in that
            // depth.
            root_moves_[i].value = -INFINITE;
        }
        (void)first_before;
        previous = v;
        const int64_t elapsed = clock ? clock->elapsed_ms() - start_ms_ : 0;
        if (is_decided(v)) break;
        if (hook_ && !hook_->go_on(report, elapsed)) break;
        // The soft limit is tested only between depths; the hard one can stop a search in the
        // middle.
        if (elapsed >= limits.soft_ms) break;
    }
    report.nodes = nodes_;
    report.ranked_count = root_count_;
    // New best moves went to the front as they were found, so the list runs from the final choice
    // through earlier favourites.
    for (int i = 0; i < root_count_; ++i) report.ranked[i] = root_moves_[i].sq;
    return report;
}

}  // namespace pentad::strong
