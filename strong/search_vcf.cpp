// The search below the horizon: the side to move may stand on the static value or play
// a four, which the other side must block; a block that makes a four of the blocker's
// own must be blocked in turn. So the value of a leaf takes in every win by continuous
// fours that the evaluation cannot see, and the defender's counter-fours refute the
// attacks they refute. A four must lie near the attacker's previous move: fours elsewhere
// cost more nodes than the wins they find (tried in matches).
#include <algorithm>

#include "strong/eval.h"
#include "strong/search.h"
#include "strong/search_params.h"

namespace pentad::strong {

namespace p = params;

template <Search::NodeType NT>
Value Search::vcf_attack(int ply, Value alpha, Value beta, int qdepth) {
    constexpr bool PV_NODE = NT == PV;
    Board& b = *b_;
    const int us = b.side_to_move(), them = other(us);
    if (PV_NODE) pv_length_[ply] = ply;
    ++nodes_;
    if (out_of_time()) return 0;
    if (b.count(us, THREAT_FIVE)) return win_in(ply + 1);
    const int their_fives = b.count(them, THREAT_FIVE);
    if (their_fives >= 2) return loss_in(ply + 2);
    if (PV_NODE) selective_depth_ = std::max(selective_depth_, ply);
    if (ply >= MAX_PLY - 8) return evaluate(b);
    if (their_fives == 1) {
        // The block is forced; when it makes no four, the other side may stand.
        const Sq block = b.find(them, THREAT_FIVE);
        frame(ply).move = block;
        b.play(block);
        const Value v = -vcf_defend<NT>(ply + 1, -beta, -alpha, qdepth - 1);
        b.undo();
        if (PV_NODE && !stop_) update_pv(ply, block);
        return v;
    }
    if (b.count(us, THREAT_WIN_FOUR)) return win_in(ply + 3);
    if (static_win(b, us)) return win_in(ply + 5);
    alpha = std::max(alpha, loss_in(ply));
    beta = std::min(beta, win_in(ply + 1));
    if (alpha >= beta) return alpha;

    const uint64_t key = b.hash();
    Sq tt_move = NO_SQ;
    const TTEntry* e = tt_.probe(key);
    if (e) {
        tt_move = e->move;
        const Value tt_value = TranspositionTable::from_tt(e->value, ply);
        if (!PV_NODE && e->depth() >= qdepth && (e->bound() & (tt_value >= beta ? BOUND_LOWER : BOUND_UPPER)))
            return tt_value;
    }

    const Value eval = evaluate(b);
    frame(ply).static_eval = eval;
    if (eval >= beta) return eval;
    if (PV_NODE && eval > alpha) alpha = eval;
    if (!PV_NODE && eval + p::VCF_DELTA_MARGIN < alpha) return eval;
    if (qdepth <= -p::VCF_MAX_PLIES) return eval;

    // The fours to try: those near our previous move.
    if (pool_used_ + MAX_MOVES > POOL) return eval;
    ScoredMove* moves = pool_ + pool_used_;
    int n = generate_threats(b, THREAT_FOUR, THREAT_FOUR_THREE, moves);
    const Sq own_last = b.last_play(1);
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (own_last != NO_SQ && near_each_other(moves[i].sq, own_last)) moves[kept++] = moves[i];
    n = kept;
    for (int i = 0; i < n; ++i)
        if (moves[i].sq == tt_move) moves[i].score = INT32_MAX;
    sort_moves(moves, n);
    const PoolHold hold(pool_used_, n);

    const Value alpha_start = alpha;
    Value best = eval;
    Sq best_move = NO_SQ;
    for (int i = 0; i < n; ++i) {
        const Sq m = moves[i].sq;
        frame(ply).move = m;
        b.play(m);
        const Value v = -vcf_defend<NT>(ply + 1, -beta, -alpha, qdepth - 1);
        b.undo();
        if (stop_) return 0;
        if (improve<PV_NODE>(ply, m, v, best, alpha, beta, best_move)) break;
    }
    const Bound bound = best >= beta ? BOUND_LOWER : PV_NODE && best > alpha_start ? BOUND_EXACT : BOUND_UPPER;
    tt_.store(key, TranspositionTable::to_tt(best, ply), eval, best_move, qdepth, bound, PV_NODE);
    return best;
}

template <Search::NodeType NT>
Value Search::vcf_defend(int ply, Value alpha, Value beta, int qdepth) {
    constexpr bool PV_NODE = NT == PV;
    Board& b = *b_;
    const int us = b.side_to_move(), them = other(us);  // us: the defender
    if (PV_NODE) pv_length_[ply] = ply;
    ++nodes_;
    if (out_of_time()) return 0;
    if (b.count(us, THREAT_FIVE)) return win_in(ply + 1);
    const int their_fives = b.count(them, THREAT_FIVE);
    if (their_fives == 0) {
        // The last move made no four: the defender stands, or wins with its own open four.
        if (b.count(us, THREAT_WIN_FOUR)) return win_in(ply + 3);
        return evaluate(b);
    }
    if (their_fives >= 2) return loss_in(ply + 2);
    if (ply >= MAX_PLY - 8) return evaluate(b);
    const Sq block = b.find(them, THREAT_FIVE);
    frame(ply).move = block;
    b.play(block);
    const Value v = -vcf_attack<NT>(ply + 1, -beta, -alpha, qdepth);
    b.undo();
    if (PV_NODE && !stop_) update_pv(ply, block);
    return v;
}

template Value Search::vcf_attack<Search::PV>(int, Value, Value, int);
template Value Search::vcf_attack<Search::NON_PV>(int, Value, Value, int);
template Value Search::vcf_defend<Search::PV>(int, Value, Value, int);
template Value Search::vcf_defend<Search::NON_PV>(int, Value, Value, int);

}  // namespace pentad::strong
