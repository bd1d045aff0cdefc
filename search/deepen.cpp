// The deepening mode of the root search. The first search is the engine's own, with its
// own budget and under the clock exactly as in the exact mode; it is what the move is
// when nothing more fits. Every later search starts afresh with four times the budget
// of the one before, but only when the time it is expected to take (the last search's
// time, scaled by how much the nodes grew between the last two) still ends before the
// limit. A search that the clock cuts short is thrown away: its first root moves were
// searched deeper, the rest not at all, so its choice is not comparable.
#include "search/deepen.h"

#include <algorithm>

#include "search/root.h"
#include "search/time_budget.h"

namespace pentad {

namespace {

// A position decided without a search, or a forced win found: a larger budget cannot
// change the move.
bool settled(const Engine& e, uint64_t nodes_searched) {
    return nodes_searched == 0 || e.search.best_score >= DECIDED_SCORE;
}

}  // namespace

int64_t next_search_ms(const Engine& e) {
    const DeepeningStep& last = e.search.deepening[e.search.deepening_count - 1];
    double growth = 2.5;
    if (e.search.deepening_count >= 2) {
        const DeepeningStep& before = e.search.deepening[e.search.deepening_count - 2];
        if (before.nodes > 0) growth = static_cast<double>(last.nodes) / static_cast<double>(before.nodes);
        growth = std::clamp(growth, 1.5, static_cast<double>(DEEPEN_FACTOR));
    }
    return static_cast<int64_t>(static_cast<double>(std::max<int64_t>(last.ms, 1)) * growth + 0.5);
}

void search_root_deepening(Engine& e, int side) {
    e.search.deepening_count = 0;
    Line kept_line{};
    int32_t kept_score = 0;
    uint8_t kept_decision = 0;
    for (;;) {
        const int64_t start_ms = e.platform->elapsed_ms();
        const uint64_t start_nodes = e.search.nodes;
        search_root(e, side);
        const bool first = e.search.deepening_count == 0;
        DeepeningStep& step = e.search.deepening[e.search.deepening_count++];
        step.budget = e.search.root_budget;
        step.nodes = e.search.nodes - start_nodes;
        step.ms = e.platform->elapsed_ms() - start_ms;
        step.move = e.search.best_line[1];
        step.finished = time_up(e) ? 0 : 1;

        if (!first && !step.finished) {
            // Cut by the clock: the move stays the last finished search's.
            e.search.best_line = kept_line;
            e.search.best_score = kept_score;
            e.search.root_decision = kept_decision;
            break;
        }
        kept_line = e.search.best_line;
        kept_score = e.search.best_score;
        kept_decision = e.search.root_decision;
        e.search.budget_reached = e.search.root_budget;
        if (!step.finished || settled(e, step.nodes)) break;
        if (e.search.deepening_count == DEEPENING_STEPS) break;
        if (e.search.root_budget > DEEPEN_MAX_BUDGET / DEEPEN_FACTOR) break;
        if (!e.limits.no_time_limit && e.platform->elapsed_ms() + next_search_ms(e) > e.limits.time_limit_ms) break;
        e.search.root_budget *= DEEPEN_FACTOR;
    }
    e.search.root_budget = e.search.budget_reached;
}

}  // namespace pentad
