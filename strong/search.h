// The alpha-beta search: iterative deepening with principal-variation search and
// aspiration windows at the root. Per node: the forced results first (a five, the
// opponent's two fives, an unstoppable four, a four-three or double three the opponent
// has no four against), the forced block of a five (which costs no depth), the
// transposition table; then razoring, reverse futility and null-move pruning; the moves
// the position allows (only the defences against an open-four threat or a four-three,
// with one's own fours; else every candidate) ordered by the table move, the trained
// cell scores, killers, the counter move and history; move-count pruning and late-move
// reductions for every move, threats reduced by kind and by distance from the last moves.
// Below the horizon a four-search that returns a value (strong/search_vcf.cpp). Depths
// are fractional plies. Everything lives in fixed arrays; nothing is allocated while
// searching.
#pragma once

#include <cstdint>

#include "common/platform.h"
#include "strong/board.h"
#include "strong/movegen.h"
#include "strong/threat_solver.h"
#include "strong/tt.h"

namespace pentad::strong {

using Depth = float;

// Whether side wins by force in a few plies however the other side answers: a four-three
// or a double open three while the other side has no four to play (and so no tempo).
inline bool static_win(const Board& b, int side) {
    return (b.count(side, THREAT_FOUR_THREE) || b.count(side, THREAT_DOUBLE_THREE)) &&
           b.count_at_least(other(side), THREAT_FOUR) == 0;
}

struct SearchLimits {
    int64_t soft_ms = INT64_MAX;  // no new iteration starts after this (times are since the search began)
    int64_t hard_ms = INT64_MAX;  // the search stops at once
    uint64_t nodes = 0;           // stop after this many nodes; 0 for no limit
    int max_depth = MAX_PLY - 8;
};

struct SearchReport {
    Sq move = NO_SQ;
    Value value = 0;
    int depth = 0;            // of the last iteration that gave the move
    int selective_depth = 0;  // the longest line of that iteration
    uint64_t nodes = 0;
    int pv_length = 0;
    Sq pv[MAX_PLY] = {};
    int best_changes = 0;     // how often the best move changed over the iterations
    int iterations = 0;       // the completed iterations, and the nodes each had searched when it ended
    uint64_t iteration_nodes[MAX_PLY] = {};
    int ranked_count = 0;     // the root moves, best first, as the last iteration left them
    Sq ranked[MAX_MOVES] = {};
};

class Search {
public:
    Search(TranspositionTable& tt, ThreatSolver& solver) : tt_(tt), solver_(solver) {}

    // Searches the root moves (already generated for the position; at least one) and
    // returns the best. clock may be null (node limits only).
    SearchReport run(Board& b, const ScoredMove* root_moves, int root_count, const SearchLimits& limits,
                     Platform* clock);

    uint64_t nodes() const { return nodes_; }

    // For the time manager: called after each iteration with what it found; returning
    // false stops the deepening.
    struct IterationHook {
        virtual ~IterationHook() = default;
        virtual bool go_on(const SearchReport& r, int64_t elapsed_ms) = 0;
    };
    void set_hook(IterationHook* hook) { hook_ = hook; }

    // Forgets the move statistics (a new game).
    void clear_history();

private:
    enum NodeType { PV, NON_PV };

    // What a node keeps for the nodes below it; the stack has two frames before ply 0,
    // so that a node may read the frames of the two plies before it.
    struct Frame {
        Sq move = NO_SQ;                     // the move being searched from this node
        uint8_t move_threat[SIDES] = {};     // its threats, for the side that plays it and the other
        Value static_eval = 0;
        Sq killers[2] = {NO_SQ, NO_SQ};
        Sq skip = NO_SQ;                     // the move left out of a singular test
        bool tt_pv = false;
        bool null_move = false;              // the move of this frame is a pass
        float extra_extension = 0;           // extensions beyond a ply, summed along the line
    };

    struct RootMove {
        Sq sq;
        Value value;      // of the last iteration that searched it fully, else -INFINITE
        Value previous;
    };

    template <NodeType NT>
    Value search(int ply, Value alpha, Value beta, Depth depth, bool cut_node);
    template <NodeType NT>
    Value vcf_attack(int ply, Value alpha, Value beta, int qdepth);
    template <NodeType NT>
    Value vcf_defend(int ply, Value alpha, Value beta, int qdepth);
    Value root(Depth depth, Value alpha, Value beta);

    bool out_of_time();
    // A move's value v against the node's best so far: raises best, and with it alpha,
    // best_move and the PV; true when v reaches beta (the node is cut).
    template <bool PV_NODE>
    bool improve(int ply, Sq move, Value v, Value& best, Value& alpha, Value beta, Sq& best_move) {
        if (v <= best) return false;
        best = v;
        if (v <= alpha) return false;
        best_move = move;
        if (PV_NODE) update_pv(ply, move);
        if (v >= beta) return true;
        alpha = v;
        return false;
    }
    Frame& frame(int ply) { return stack_[ply + 2]; }
    void update_pv(int ply, Sq move);
    int pick_moves(int ply, Sq tt_move, bool& threatened, ScoredMove* moves);
    void update_stats(int ply, Sq best, int depth, const Sq* tried, int tried_count);
    int history(int side, Sq s) const { return history_[side][s]; }

    TranspositionTable& tt_;
    ThreatSolver& solver_;
    IterationHook* hook_ = nullptr;
    Board* b_ = nullptr;
    Platform* clock_ = nullptr;
    SearchLimits limits_;
    int64_t start_ms_ = 0;
    uint64_t nodes_ = 0;
    bool stop_ = false;
    int selective_depth_ = 0;

    RootMove root_moves_[MAX_MOVES];
    int root_count_ = 0;

    Frame stack_[MAX_PLY + 4];
    int16_t history_[SIDES][GRID] = {};
    Sq counter_[SIDES][GRID] = {};
    Sq pv_[MAX_PLY + 1][MAX_PLY + 1] = {};
    int pv_length_[MAX_PLY + 1] = {};

    // The move lists of the nodes on the line, one above the other: a node takes what it
    // generates and gives it back when it returns. A singular test searches the node's
    // own position again, so a line holds up to two lists a ply.
    static constexpr int POOL = 2 * MAX_PLY * MAX_MOVES;
    struct PoolHold {
        PoolHold(int& used, int n) : used_(used), n_(n) { used_ += n_; }
        ~PoolHold() { used_ -= n_; }
        int& used_;
        int n_;
    };
    ScoredMove pool_[POOL];
    int pool_used_ = 0;
};

}  // namespace pentad::strong
