/*
 * Searches the game tree of one position for the best root move. run resets the per-search state,
 * then calls root at growing depths inside a window around the last value; root hands each move's
 * position to search, which calls itself with negated windows until the depth runs out and the
 * four-search takes over. The nodes on a line share the board, stack_ (one frame a ply) and the
 * move pool, so whatever a node plays or takes it gives back before it returns. Once stop_ is set,
 * returned values mean nothing and are dropped on the way up. history_ and counter_ outlive a run.
 */
#include "strong/search.h"

#include <algorithm>
#include <cstdlib>

#include "strong/eval.h"
#include "strong/search_params.h"

namespace pentad::strong {

namespace p = params;

namespace {

constexpr int32_t TT_MOVE_SCORE = 1 << 30;
// History adds at most 16000 / 64 = 250 either way, so either killer bonus outweighs the whole
// swing of 500 between the best and the worst history.
constexpr int32_t KILLER_SCORE[2] = {900, 700};
constexpr int32_t COUNTER_SCORE = 500;
constexpr uint64_t SKIP_KEY = 0xC3A5C85C97CB3127ull;  // mixed into the key of a singular test

int distance(Sq a, Sq b) {
    // A missing square counts as far from everything, so after a pass, or near the root where no
    // earlier move is on the stack, the distance tests see 99.
    if (a == NO_SQ || b == NO_SQ) return 99;
    return std::max(std::abs(sq_x(a) - sq_x(b)), std::abs(sq_y(a) - sq_y(b)));
}

// Picks the best remaining move to the front of moves[i..n).
void pick(ScoredMove* moves, int i, int n) {
    // One step of a selection sort, run as each move is needed: a node cut after two moves never
    // orders the rest. On equal scores the earlier move wins.
    int best = i;
    for (int j = i + 1; j < n; ++j)
        if (moves[j].score > moves[best].score) best = j;
    std::swap(moves[i], moves[best]);
}

}  // namespace

// run merely halves history_ and leaves counter_ as it was; this empties both.
void Search::clear_history() {
    for (auto& side : history_)
        for (auto& h : side) h = 0;
    for (auto& side : counter_)
        for (auto& c : side) c = NO_SQ;
}

bool Search::out_of_time() {
    if (stop_) return true;
    // The node limit is exact for the nodes counted here, while the clock is read when the count
    // is a multiple of 256. stop_ stays set until the next run, so every later call returns true
    // at once.
    if (limits_.nodes && nodes_ >= limits_.nodes) stop_ = true;
    else if ((nodes_ & p::CLOCK_MASK) == 0 && clock_ && clock_->elapsed_ms() - start_ms_ >= limits_.hard_ms)
        stop_ = true;
    return stop_;
}

void Search::update_pv(int ply, Sq move) {
    pv_[ply][ply] = move;
    // pv_length_ holds the ply at which a line ends, not its number of moves. With ply 2 and
    // pv_length_[3] = 5, entries 3 and 4 are copied from row 3 and row 2 ends at 5 too; a child
    // without a line leaves just the move itself.
    const int child_end = pv_length_[ply + 1] > ply + 1 ? pv_length_[ply + 1] : ply + 1;
    for (int i = ply + 1; i < child_end; ++i) pv_[ply][i] = pv_[ply + 1][i];
    pv_length_[ply] = child_end;
}

// The moves of a node that has no five to block, scored for ordering; threatened tells
// whether the opponent threatens an open four (only defences were generated).
int Search::pick_moves(int ply, Sq tt_move, bool& threatened, ScoredMove* moves) {
    Board& b = *b_;
    const int us = b.side_to_move(), them = other(us);
    threatened = b.count(them, THREAT_WIN_FOUR) > 0;
    int n = 0;
    if (threatened) {
        n = generate_defences(b, moves);
    } else if (b.count(them, THREAT_FOUR_THREE)) {
        n = generate_four_three_defences(b, moves);
        // One's own fours are added as a way to gain tempo, but not when no defence was found: n
        // stays 0 and the next step falls back on every candidate.
        if (n) n += generate_threats(b, THREAT_FOUR, THREAT_FOUR_THREE, moves + n);
    }
    // Under an open-four threat an empty list stays empty, because search reads it as a lost
    // position.
    if (!threatened && n == 0) n = generate_all(b, moves);
    const Frame& f = frame(ply);
    const Sq last = b.last_play();
    const Sq counter = last != NO_SQ ? counter_[us][last] : NO_SQ;
    for (int i = 0; i < n; ++i) {
        ScoredMove& m = moves[i];
        if (m.sq == tt_move) {
            // Set, not added to, so no bonus piles up on it and the table move comes first.
            m.score = TT_MOVE_SCORE;
            continue;
        }
        int32_t s = order_score(b, m.sq, us) + history(us, m.sq) / 64;
        if (m.sq == f.killers[0]) s += KILLER_SCORE[0];
        else if (m.sq == f.killers[1]) s += KILLER_SCORE[1];
        if (m.sq == counter) s += COUNTER_SCORE;
        m.score = s;
    }
    return n;
}

// Must run with the node's own position on the board, after the undo: the side to move and the
// last play pick the entries that are changed.
void Search::update_stats(int ply, Sq best, int depth, const Sq* tried, int tried_count) {
    const int us = b_->side_to_move();
    Frame& f = frame(ply);
    // Without this test a repeated killer would fill both slots and push the other one out.
    if (f.killers[0] != best) {
        f.killers[1] = f.killers[0];
        f.killers[0] = best;
    }
    const Sq last = b_->last_play();
    if (last != NO_SQ) counter_[us][last] = best;
    const int bonus = p::history_bonus(depth);
    auto add = [&](Sq s, int delta) {
        int16_t& h = history_[us][s];
        // The last term pulls h back in proportion to its size, which keeps it within
        // HISTORY_LIMIT and so within int16_t. With h = 8000 and a bonus of 800 (depth 5) it
        // becomes 8000 + 800 - 400 = 8400; a malus of 800 gives 6800. At 16000 a bonus changes
        // nothing.
        h = static_cast<int16_t>(h + delta - h * std::abs(delta) / p::HISTORY_LIMIT);
    };
    add(best, bonus);
    for (int i = 0; i < tried_count; ++i)
        if (tried[i] != best) add(tried[i], -bonus);
}

template <Search::NodeType NT>
Value Search::search(int ply, Value alpha, Value beta, Depth depth, bool cut_node) {
    constexpr bool PV_NODE = NT == PV;
    Board& b = *b_;
    const int us = b.side_to_move(), them = other(us);
    // Done before any return, so that the parent's update_pv cannot copy a line left here by a
    // sibling.
    if (PV_NODE) pv_length_[ply] = ply;

    // Forced results.
    if (b.count(us, THREAT_FIVE)) return win_in(ply + 1);
    // Own fives were checked first because they end the game before any threat counts. Two enemy
    // fives cannot both be blocked, and with one the block comes before any slower win of one's
    // own, hence the test for none below.
    const int their_fives = b.count(them, THREAT_FIVE);
    if (their_fives >= 2) return loss_in(ply + 2);
    if (their_fives == 0) {
        if (b.count(us, THREAT_WIN_FOUR)) return win_in(ply + 3);
        if (static_win(b, us)) return win_in(ply + 5);
    }
    if (depth <= 0) return their_fives ? vcf_defend<NT>(ply, alpha, beta, 0) : vcf_attack<NT>(ply, alpha, beta, 0);

    ++nodes_;
    if (out_of_time()) return 0;
    if (PV_NODE) selective_depth_ = std::max(selective_depth_, ply);
    // The block of a five costs no depth, so depth alone does not bound the ply; this keeps the
    // line inside the fixed arrays.
    if (ply >= MAX_PLY - 8) return evaluate(b);
    // A node cannot give more than a win on the next ply. If alpha already holds a win at ply 5, a
    // node at ply 6 can offer ply 7 at best, the window closes and the node ends here.
    alpha = std::max(alpha, loss_in(ply));
    beta = std::min(beta, win_in(ply + 1));
    if (alpha >= beta) return alpha;

    Frame& ss = frame(ply);
    Frame& next = frame(ply + 1);
    // The frame two plies down is shared by all grandchildren of this node; clearing it stops
    // killers from another subtree leaking in.
    frame(ply + 2).killers[0] = frame(ply + 2).killers[1] = NO_SQ;
    next.extra_extension = ss.extra_extension;

    if (their_fives == 1) {
        // The block is forced and costs no depth.
        const Sq block = b.find(them, THREAT_FIVE);
        ss.move = block;
        ss.move_threat[0] = b.threat(block, us);
        ss.move_threat[1] = b.threat(block, them);
        // No evaluation is made at a forced block, yet the node two plies on compares its own with
        // this one, so the parent's value stands in with the sign turned.
        ss.static_eval = -frame(ply - 1).static_eval;
        b.play(block);
        const Value v = -search<NT>(ply + 1, -beta, -alpha, depth - 1 + p::FIVE_BLOCK_EXTENSION, !cut_node);
        b.undo();
        if (PV_NODE && !stop_) update_pv(ply, block);
        return v;
    }

    // The table.
    const Sq skip = ss.skip;
    // A singular test must not be answered by the entry of the whole node, whose value includes
    // the skipped move. Adding 1 keeps a square numbered 0 from leaving the key unchanged.
    const uint64_t key = b.hash() ^ (skip != NO_SQ ? SKIP_KEY * static_cast<uint64_t>(skip + 1) : 0);
    Sq tt_move = NO_SQ;
    Value tt_value = 0;
    int tt_depth = -TT_DEPTH_OFFSET;
    Bound tt_bound = BOUND_NONE;
    const TTEntry* e = tt_.probe(key);
    if (e) {
        tt_move = e->move;
        tt_value = TranspositionTable::from_tt(e->value, ply);
        tt_depth = e->depth();
        tt_bound = e->bound();
    }
    // A singular test shares the frame of the node that started it, so it must leave that node's
    // flag alone.
    if (skip == NO_SQ) ss.tt_pv = PV_NODE || (e && e->pv());
    // The bound must point the right way: with beta 100, a stored 130 cuts as a lower bound, but
    // as an upper bound it does not show that 100 is reached. PV nodes search on, to build their
    // line.
    if (!PV_NODE && e && tt_depth >= depth &&
        (tt_bound & (tt_value >= beta ? BOUND_LOWER : BOUND_UPPER)))
        return tt_value;

    // The static value, and what it says about the node.
    const Value static_eval = evaluate(b);
    ss.static_eval = static_eval;
    Value eval = static_eval;
    if (e && (tt_bound & (tt_value > eval ? BOUND_LOWER : BOUND_UPPER)) && !is_decided(tt_value)) eval = tt_value;
    // Compares with the same side's value two plies earlier.
    const bool improving = static_eval > frame(ply - 2).static_eval;
    const bool threatened = b.count(them, THREAT_WIN_FOUR) > 0;
    const bool their_four_three = b.count(them, THREAT_FOUR_THREE) > 0;

    if (!PV_NODE && !threatened && skip == NO_SQ) {
        // Razoring: far below alpha, only a four can help.
        if (depth < p::RAZOR_DEPTH && eval + p::razor_margin(depth) < alpha && !is_decided(alpha))
            return vcf_attack<NON_PV>(ply, alpha, alpha + 1, 0);
        // Reverse futility.
        if (depth < p::FUTILITY_DEPTH && !their_four_three && !is_decided(beta) &&
            eval - p::futility_margin(depth, improving) >= beta)
            return eval;
        // Null move.
        if (depth >= p::NULL_MOVE_DEPTH && !their_four_three && !frame(ply - 1).null_move && eval >= beta &&
            static_eval >= beta + p::null_move_margin(depth) && !is_decided(beta)) {
            ss.move = NO_SQ;
            // Tells the child not to pass in turn. It has to be cleared after the search, or the
            // children of the real moves would be refused their null move.
            ss.null_move = true;
            b.pass();
            // At depth 6 the static value must lead beta by 60 and the reduction is 4.4, so the
            // reply is searched to depth 1.6.
            const Value v = -search<NON_PV>(ply + 1, -beta, -beta + 1, depth - p::null_move_reduction(depth), !cut_node);
            b.unpass();
            ss.null_move = false;
            if (stop_) return 0;
            // A win found after a pass is no proof of a forced win, so beta is returned in its
            // place.
            if (v >= beta) return is_decided(v) ? beta : v;
        }
    }

    // Internal iterative reduction.
    if (PV_NODE && tt_move == NO_SQ) depth -= p::IIR_PV;
    if (cut_node && tt_move == NO_SQ && depth >= p::IIR_CUT_DEPTH) depth -= p::IIR_CUT;
    // The reductions above can use up what was left: a PV node at depth 0.5 without a table move
    // is now at 0.
    if (depth <= 0) return vcf_attack<NT>(ply, alpha, beta, 0);

    // The node's moves on the pool, above those of the nodes it is searched from.
    if (pool_used_ + MAX_MOVES > POOL) return static_eval;  // cannot happen: the pool has room for every line
    ScoredMove* moves = pool_ + pool_used_;
    bool defending = false;
    const int n = pick_moves(ply, tt_move, defending, moves);
    // Claims just the n slots that were filled, and gives them back on every way out below.
    const PoolHold hold(pool_used_, n);

    int32_t top_score = INT32_MIN;  // the best ordering score but the table move's
    for (int i = 0; i < n; ++i)
        if (moves[i].sq != tt_move) top_score = std::max(top_score, moves[i].score);

    const Value alpha_start = alpha;
    Value best = -INFINITE;
    Sq best_move = NO_SQ;
    int move_count = 0;
    Sq tried[64];
    int tried_count = 0;
    const Sq their_last = frame(ply - 1).move, own_last = frame(ply - 2).move;
    for (int i = 0; i < n; ++i) {
        pick(moves, i, n);
        const Sq m = moves[i].sq;
        if (m == skip) continue;
        ++move_count;
        const Threat mine = b.threat(m, us), theirs = b.threat(m, them);
        const bool trivial = mine == THREAT_NONE && theirs == THREAT_NONE;
        const int dist_them = distance(m, their_last), dist_own = distance(m, own_last);
        const bool distract = dist_own > p::DISTRACT_DISTANCE && dist_them > p::DISTRACT_DISTANCE;

        // Pruning, once a move that does not lose is known.
        if (best > -DECIDED) {
            // move_count already includes this move. At depth 3 the limit is 7 when improving and
            // 7 * 2 / 3 = 4 when not, so the fourth move is then no longer searched.
            if (move_count >= p::futility_move_count(depth, improving)) break;  // and every move after it
            if (trivial && depth < p::TRIVIAL_PRUNE_DEPTH) continue;
            if (threatened && distract && mine < THREAT_FOUR && depth < p::TRIVIAL_PRUNE_DEPTH) continue;
        }

        // Extensions.
        Depth extension = 0;
        if (m == tt_move && skip == NO_SQ && depth >= p::SINGULAR_DEPTH && !is_decided(tt_value) &&
            (tt_bound & BOUND_LOWER) && tt_depth >= depth - p::SINGULAR_TT_DEPTH &&
            ss.extra_extension < p::MAX_EXTRA_EXTENSION) {
            // Asks whether any other move comes near the table move. At depth 8 with a table value
            // of 100, the rest are searched to depth 4 against 92; if all stay below, the table
            // move gets one more ply.
            const Value singular_beta = tt_value - p::singular_margin(depth);
            ss.skip = m;
            const Value v = search<NON_PV>(ply, singular_beta - 1, singular_beta, depth / 2, cut_node);
            ss.skip = NO_SQ;
            if (stop_) return 0;
            if (v < singular_beta) extension = 1;
            else if (singular_beta >= beta) return singular_beta;  // more than one move beats beta
        } else if (m == tt_move && PV_NODE) {
            extension = p::TT_MOVE_EXTENSION_PV;
        }
        Depth new_depth = depth - 1 + extension;
        // Set after the singular test, which runs on this same frame and overwrites these fields.
        ss.move = m;
        ss.move_threat[0] = static_cast<uint8_t>(mine);
        ss.move_threat[1] = static_cast<uint8_t>(theirs);
        next.extra_extension = ss.extra_extension + std::max(extension - 1, 0.0f);

        b.play(m);
        tt_.prefetch(b.hash());
        Value v;
        if (depth >= 2 && move_count > 1) {
            // At depth 8 the fourth move starts from ln 8 * ln 4, about 2.9 plies; the adjustments
            // below then add or take away.
            Depth r = p::base_reduction(depth, move_count);
            if (PV_NODE) r -= p::LMR_PV;
            if (ss.tt_pv) r -= p::LMR_TT_PV;
            if (cut_node) r += p::LMR_CUT_NODE;
            if (!improving) r += p::LMR_NOT_IMPROVING;
            if (threatened && mine < THREAT_FOUR) {
                if (dist_them > p::DISTRACT_DISTANCE) r += p::LMR_USELESS_DEFENCE_FAR;
                if (dist_own > p::DISTRACT_DISTANCE) r += p::LMR_USELESS_DEFENCE_OWN;
            }
            if (frame(ply - 2).move_threat[0] >= THREAT_OPEN_THREE &&
                (mine >= THREAT_OPEN_THREE || (dist_own <= p::DISTRACT_DISTANCE && mine >= THREAT_OPEN_TWO_2X)))
                r -= p::LMR_CONTINUED_ATTACK;
            if (mine >= THREAT_DOUBLE_THREE) r -= p::LMR_STRONG_THREAT;
            if (distract && trivial) r += p::LMR_DISTRACT;
            r -= static_cast<float>(history(us, m)) / p::LMR_HISTORY_DIVISOR;
            // top_score covers every move but the table move, so the gap is never negative: 450
            // points cost 1.5 plies, 600 or more cost 2.
            if (m != tt_move)
                r += std::min(p::POLICY_MAX_REDUCTION,
                              static_cast<float>(top_score - moves[i].score) / p::POLICY_GAP_PER_PLY);
            // depth >= 2 makes new_depth at least 1, which keeps the clamp's bounds in order. A
            // negative r can deepen the move by up to one ply.
            const Depth d = std::clamp(new_depth - r, 1.0f, new_depth + 1);
            v = -search<NON_PV>(ply + 1, -alpha - 1, -alpha, d, true);
            // A reduced search that beats alpha is not believed until the full depth confirms it.
            if (v > alpha && d < new_depth && !stop_) v = -search<NON_PV>(ply + 1, -alpha - 1, -alpha, new_depth, !cut_node);
        } else if (!PV_NODE || move_count > 1) {
            v = -search<NON_PV>(ply + 1, -alpha - 1, -alpha, new_depth, !cut_node);
        } else {
            v = 0;  // the first move of a PV node: searched with the whole window below
        }
        if (PV_NODE && !stop_ && (move_count == 1 || (v > alpha && v < beta)))
            v = -search<PV>(ply + 1, -beta, -alpha, new_depth, false);
        b.undo();
        // Tested after the undo, so the board is whole again when the search unwinds.
        if (stop_) return 0;

        if (improve<PV_NODE>(ply, m, v, best, alpha, beta, best_move)) break;
        // A move that raised alpha is not listed even if a later one overtakes it, so it gets no
        // malus; nor do moves beyond the 64th.
        if (m != best_move && tried_count < 64) tried[tried_count++] = m;
    }

    if (move_count == 0) {
        // With its sole move left out, the node fails low, and the singular test then extends that
        // move.
        if (skip != NO_SQ) return alpha;
        // Nothing stops the open four; or no candidate at all (a full board).
        return defending ? loss_in(ply + 4) : 0;
    }
    if (best_move != NO_SQ && best >= beta) update_stats(ply, best_move, static_cast<int>(depth), tried, tried_count);
    if (skip == NO_SQ) {
        const Bound bound = best >= beta ? BOUND_LOWER : PV_NODE && best > alpha_start ? BOUND_EXACT : BOUND_UPPER;
        // Not done in a singular test, whose value leaves a move out. The unadjusted static value
        // is stored, and the depth loses its fraction.
        tt_.store(key, TranspositionTable::to_tt(best, ply), static_eval, best_move, static_cast<int>(depth), bound,
                  ss.tt_pv);
    }
    return best;
}

Value Search::root(Depth depth, Value alpha, Value beta) {
    Board& b = *b_;
    const int us = b.side_to_move();
    pv_length_[0] = 0;
    Frame& ss = frame(0);
    ss.tt_pv = true;
    frame(1).extra_extension = 0;
    Value best = -INFINITE;
    for (int i = 0; i < root_count_; ++i) {
        const Sq m = root_moves_[i].sq;
        ss.move = m;
        ss.move_threat[0] = b.threat(m, us);
        ss.move_threat[1] = b.threat(m, other(us));
        const bool quiet = ss.move_threat[0] < THREAT_OPEN_THREE;
        b.play(m);
        Value v;
        if (i == 0) {
            v = -search<PV>(1, -beta, -alpha, depth - 1, false);
        } else {
            Depth d = depth - 1;
            // From the fourth move on, a quiet move is reduced: at depth 8 that one gets 7 - 2.9 +
            // 1, about 5.1 plies.
            if (depth >= 3 && i >= 3 && quiet)
                d = std::max(1.0f, d - p::base_reduction(depth, i + 1) + p::LMR_PV);
            v = -search<NON_PV>(1, -alpha - 1, -alpha, d, true);
            if (v > alpha && d < depth - 1 && !stop_) v = -search<NON_PV>(1, -alpha - 1, -alpha, depth - 1, false);
            if (v > alpha && v < beta && !stop_) v = -search<PV>(1, -beta, -alpha, depth - 1, false);
        }
        b.undo();
        // Leaves before the unfinished value is used; what earlier moves changed in root_moves_
        // stays for run to pick up.
        if (stop_) break;
        if (v > best) best = v;
        if (v > alpha) {
            update_pv(0, m);
            // The new best goes first; the others keep their order.
            RootMove moved = root_moves_[i];
            moved.value = v;
            // A B C D with C best becomes C A B D. Entries after i do not move, so the loop
            // neither skips nor repeats a move.
            for (int j = i; j > 0; --j) root_moves_[j] = root_moves_[j - 1];
            root_moves_[0] = moved;
            if (v >= beta) break;
            alpha = v;
        }
    }
    return best;
}

SearchReport Search::run(Board& b, const ScoredMove* root_moves, int root_count, const SearchLimits& limits,
                         Platform* clock) {
    b_ = &b;
    clock_ = clock;
    limits_ = limits;
    start_ms_ = clock ? clock->elapsed_ms() : 0;
    nodes_ = 0;
    stop_ = false;
    tt_.new_search();
    for (Frame& f : stack_) f = Frame{};
    // Old statistics fade but still help to order the first iterations.
    for (auto& side : history_)
        for (int16_t& h : side) h = static_cast<int16_t>(h / 2);

    ScoredMove sorted[MAX_MOVES];
    std::copy(root_moves, root_moves + root_count, sorted);
    sort_moves(sorted, root_count);
    root_count_ = root_count;
    for (int i = 0; i < root_count; ++i) root_moves_[i] = {sorted[i].sq, -INFINITE, -INFINITE};

    SearchReport report;
    // An answer is ready even if the search stops inside the first iteration.
    report.move = root_moves_[0].sq;
    report.pv_length = 1;
    report.pv[0] = report.move;
    Value previous = 0;
    for (int depth = 1; depth <= limits.max_depth; ++depth) {
        selective_depth_ = 0;
        Value delta = p::ASPIRATION_WINDOW;
        Value alpha = -INFINITE, beta = INFINITE;
        if (depth >= p::ASPIRATION_DEPTH && !is_decided(previous)) {
            alpha = std::max(previous - delta, -INFINITE);
            beta = std::min(previous + delta, INFINITE);
        }
        Value v = 0;
        for (;;) {
            v = root(static_cast<Depth>(depth), alpha, beta);
            if (stop_) break;
            // With a last value of 100 the window is 76 to 124. A result of 70 moves it to 46 and
            // 100, one of 130 to 76 and 154; delta then grows from 24 to 44, and past 1000 the
            // failing side is opened fully.
            if (v <= alpha && alpha > -INFINITE) {
                beta = (alpha + beta) / 2;
                alpha = delta > 1000 ? -INFINITE : std::max(v - delta, -INFINITE);
            } else if (v >= beta && beta < INFINITE) {
                beta = delta > 1000 ? INFINITE : std::min(v + delta, INFINITE);
            } else {
                break;
            }
            delta += delta / 2 + 8;
        }
        // root sets pv_length_[0] to 0 when it starts, so a line there shows that this last call,
        // not an earlier window, raised alpha.
        const bool complete = !stop_;
        // A stopped iteration still counts when a move searched in it to the end beat the
        // window: the first root move is then that move.
        if (!complete && !(root_moves_[0].value > -INFINITE && pv_length_[0] > 0 && pv_[0][0] == root_moves_[0].sq))
            break;
        if (root_moves_[0].sq != report.move) ++report.best_changes;
        report.move = root_moves_[0].sq;
        report.value = complete ? v : root_moves_[0].value;
        report.depth = depth;
        report.selective_depth = selective_depth_;
        report.pv_length = std::max(pv_length_[0], 1);
        for (int i = 0; i < report.pv_length; ++i) report.pv[i] = pv_[0][i];
        report.pv[0] = report.move;
        if (!complete) break;
        report.iteration_nodes[report.iterations++] = nodes_;
        for (int i = 0; i < root_count_; ++i) {
            root_moves_[i].previous = root_moves_[i].value;
            // Cleared so that a value in the next iteration can only come from that iteration.
            root_moves_[i].value = -INFINITE;
        }
        previous = v;
        const int64_t elapsed = clock ? clock->elapsed_ms() - start_ms_ : 0;
        if (is_decided(v) && depth >= 4) break;
        // The hook sees the report already filled in, after completed iterations that did not end
        // on a decided value.
        if (hook_ && !hook_->go_on(report, elapsed)) break;
        if (elapsed >= limits.soft_ms) break;
    }
    report.nodes = nodes_;
    report.ranked_count = root_count_;
    for (int i = 0; i < root_count_; ++i) report.ranked[i] = root_moves_[i].sq;
    return report;
}

// The template's body is in this file, so calls from other source files link through these two
// instances.
template Value Search::search<Search::PV>(int, Value, Value, Depth, bool);
template Value Search::search<Search::NON_PV>(int, Value, Value, Depth, bool);

}  // namespace pentad::strong
