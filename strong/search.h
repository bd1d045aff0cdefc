// The alpha-beta search: iterative deepening with principal-variation search and
// aspiration windows at the root; per node the forced answers first (a five, the block of
// the opponent's five, an unstoppable four), the transposition table, reverse futility,
// null-move and move-count pruning, late-move reductions, killers and history; at the horizon the
// evaluation, unless the side to move wins by continuous fours (the threat solver). The
// block of a five costs no depth, so forcing sequences are seen to their end. Everything
// lives in fixed arrays; nothing is allocated while searching.
#pragma once

#include <cstdint>

#include "common/platform.h"
#include "strong/board.h"
#include "strong/movegen.h"
#include "strong/threat_solver.h"
#include "strong/tt.h"

namespace pentad::strong {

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
    uint64_t nodes = 0;
    int pv_length = 0;
    Sq pv[MAX_PLY] = {};
    int best_changes = 0;     // how often the best move changed over the iterations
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

private:
    struct RootMove {
        Sq sq;
        Value value;      // of the last iteration that searched it fully, else -INFINITE
        Value previous;
    };

    template <bool PV>
    Value node(int depth, Value alpha, Value beta, int ply, bool cut_node);
    Value leaf(Value beta, int ply);
    Value root(int depth, Value alpha, Value beta);
    bool out_of_time();
    void order(ScoredMove* moves, int n, Sq tt_move, int ply) const;
    void update_quiet_stats(Sq best, const ScoredMove* tried, int tried_count, int depth, int ply);
    void update_pv(int ply, Sq move);

    TranspositionTable& tt_;
    ThreatSolver& solver_;
    IterationHook* hook_ = nullptr;
    Board* b_ = nullptr;
    Platform* clock_ = nullptr;
    SearchLimits limits_;
    int64_t start_ms_ = 0;
    uint64_t nodes_ = 0;
    bool stop_ = false;
    bool null_line_ = false;  // a null move is on the line: no second one below it

    RootMove root_moves_[MAX_MOVES];
    int root_count_ = 0;

    Sq killers_[MAX_PLY][2] = {};
    int32_t history_[SIDES][GRID] = {};
    Sq pv_[MAX_PLY + 1][MAX_PLY + 1] = {};
    int pv_length_[MAX_PLY + 1] = {};
    ScoredMove move_stack_[MAX_PLY][MAX_MOVES];
};

}  // namespace pentad::strong
