/*
 * Chooses a move by going from the cheapest certain answer to the most expensive one. A request
 * becomes clocks, a time plan and a board, on which think first looks for fives and open fours,
 * then runs the threat solver, and only then the alpha-beta search, whose answer the solver checks
 * once more. The board, table, solver and search live in StrongBrain from move to move, and
 * new_game clears what the last three have learned. Each stage works within limits taken from the
 * hard time limit or from a fixed node budget. The result ends as a cell and a line of text.
 */
#include "strong/brain.h"

#include <algorithm>
#include <climits>

#include "strong/eval.h"
#include "strong/movegen.h"

namespace pentad::strong {

namespace {

constexpr int64_t TABLE_OVERHEAD = int64_t{8} << 20;  // the rest of the process
constexpr int64_t FLOOR_TURN_MS = 500;               // timeout_turn 0: play at once
constexpr int VCF_FOURS = 30;
constexpr uint64_t VCF_NODES = 200000;
constexpr int VCT_THREATS = 6;
constexpr int SAFETY_THREATS = 5;
constexpr int SAFETY_CANDIDATES = 8;     // root moves checked for an opponent's VCT
// Threat-search nodes per millisecond of the hard limit (about a fifth of the time), and
// per node of a fixed budget.
constexpr uint64_t SOLVER_NODES_PER_MS = 100;
constexpr uint64_t SOLVER_NODES_MIN = 4000, SOLVER_NODES_MAX = 400000;
constexpr uint64_t SOLVER_BUDGET_SHARE = 10;  // a tenth of a node budget
// Row 9, column 9, which decision_report prints as 9,9.
constexpr int FIRST_MOVE_CELL = 9 * SIZE + 9;
constexpr int CHANGES_REMEMBERED = 3;  // iterations whose best-move changes count

// Lets the time plan decide, after every iteration, whether to go on.
class PlanHook : public Search::IterationHook {
public:
    PlanHook(const TimePlan& plan, bool sharp) : plan_(plan), sharp_(sharp) {}
    bool go_on(const SearchReport& r, int64_t elapsed_ms) override {
        // A ring of the latest three results. For best moves A, B, B, C the flags are 0, 1, 0, 1,
        // and the fourth overwrites the first, which leaves two changes. The first iteration has
        // no earlier move and counts as no change.
        changes_[iteration_++ % CHANGES_REMEMBERED] = r.move != last_move_ && last_move_ != NO_SQ;
        // Only a drop of more than 30 since the previous iteration counts: from 100, a value of 70
        // is not falling and 69 is.
        const bool falling = have_value_ && r.value < last_value_ - 30;
        last_move_ = r.move;
        last_value_ = r.value;
        have_value_ = true;
        int changes = 0;
        for (bool c : changes_) changes += c;
        return start_iteration(plan_, elapsed_ms, changes, falling, sharp_);
    }

private:
    TimePlan plan_;
    bool sharp_;
    bool changes_[CHANGES_REMEMBERED] = {};
    int iteration_ = 0;
    Sq last_move_ = NO_SQ;
    Value last_value_ = 0;
    bool have_value_ = false;
};

// Fills in a decision made without a search. The word takes the place of the numeric score in the
// report, and the line is the move alone.
void decided(StrongDecision& d, Sq move, const char* word) {
    d.cell = sq_to_cell(move);
    d.word = word;
    d.line_length = 1;
    d.line[0] = static_cast<int16_t>(d.cell);
}

}  // namespace

// A limit in milliseconds wins over the per-move seconds: with 3000 ms and 5 s the turn is 3000.
// The seconds are widened to 64 bits before the multiplication so that it cannot overflow.
// INT32_MAX as game time stands for no game clock.
Clocks pipe_clocks(const MoveRequest& request, int stones) {
    int64_t turn = request.info_timeout_turn_ms > 0   ? request.info_timeout_turn_ms
                   : request.turn_time_s == 0          ? FLOOR_TURN_MS
                                                       : int64_t{request.turn_time_s} * 1000;
    const int64_t game = request.game_time_ms == INT32_MAX ? NO_GAME_CLOCK : request.game_time_ms;
    return {turn, game, stones};
}

StrongBrain::StrongBrain(const StrongOptions& options)
    : options_(options),
      board_(std::make_unique<Board>()),
      tt_(std::make_unique<TranspositionTable>()),
      solver_(std::make_unique<ThreatSolver>()),
      search_(std::make_unique<Search>(*tt_, *solver_)) {}

// Defined here, where the types behind the unique_ptr members are complete.
StrongBrain::~StrongBrain() = default;

// The default is filled in before the comparison, so repeated requests without a limit do not
// resize the table again. A limit of 72 MiB leaves 64 MiB for the table, and one below the
// overhead asks for size 0.
void StrongBrain::size_table(int64_t max_memory) {
    if (max_memory <= 0) max_memory = DEFAULT_MEMORY;
    if (max_memory == table_memory_) return;
    table_memory_ = max_memory;
    tt_->resize(static_cast<std::size_t>(std::max<int64_t>(max_memory - TABLE_OVERHEAD, 0)));
}

StrongDecision StrongBrain::think(const uint8_t stones[CELLS], const Clocks& clocks, int64_t max_memory,
                                  Platform* clock) {
    // The clock may already be running when think is called, so times are measured from here.
    // Without a clock the elapsed time reads 0.
    const int64_t start = clock ? clock->elapsed_ms() : 0;
    StrongDecision d;
    d.plan = plan_time(clocks);
    size_table(max_memory);

    // The side to move is side 0 when it has no more stones than the other, as when it
    // moved first.
    int own = 0, theirs = 0;
    for (int c = 0; c < CELLS; ++c) {
        own += stones[c] == 1;
        theirs += stones[c] == 2;
    }
    const int us = own < theirs ? 1 : 0;
    // Turns "mine and theirs" into side 0 and side 1. With 3 own stones against 4, us is 1, so own
    // stones become 2 and the others 1; with equal numbers the values stay as they are.
    uint8_t sides[CELLS];
    for (int c = 0; c < CELLS; ++c)
        sides[c] = stones[c] == 1 ? static_cast<uint8_t>(us + 1) : stones[c] == 2 ? static_cast<uint8_t>(2 - us) : 0;
    Board& b = *board_;
    b.set_position(sides, us);
    const int them = other(us);

    // Every return goes through here, so the solver does not keep the caller's clock after the
    // call.
    auto finish = [&]() -> StrongDecision& {
        solver_->set_deadline(nullptr, 0);
        d.elapsed_ms = clock ? clock->elapsed_ms() - start : 0;
        return d;
    };

    if (own + theirs == 0) {
        decided(d, cell_to_sq(FIRST_MOVE_CELL), "first");
        return finish();
    }
    // The order of these tests matters: an own five ends the game at once, an opponent's five must
    // be stopped before an own open four is worth anything, and only then does the open four win.
    // Against two fives one stone cannot block both, hence "lost".
    if (b.count(us, THREAT_FIVE)) {
        decided(d, b.find(us, THREAT_FIVE), "win");
        return finish();
    }
    if (const int fives = b.count(them, THREAT_FIVE)) {
        decided(d, b.find(them, THREAT_FIVE), fives > 1 ? "lost" : "single");
        return finish();
    }
    if (b.count(us, THREAT_WIN_FOUR)) {
        decided(d, b.find(us, THREAT_WIN_FOUR), "win");
        return finish();
    }
    ScoredMove moves[MAX_MOVES];
    const bool threatened = b.count(them, THREAT_WIN_FOUR) > 0;
    const int n = threatened ? generate_defences(b, moves) : generate_all(b, moves);
    if (n == 0) {
        if (threatened) {
            decided(d, b.find(them, THREAT_WIN_FOUR), "lost");  // nothing stops the open four
        } else {
            // No candidate near the stones: only on a board without room near them.
            for (int c = 0; c < CELLS && d.cell < 0; ++c)
                if (!stones[c]) decided(d, cell_to_sq(c), "quiet");
        }
        return finish();
    }
    if (n == 1) {
        decided(d, moves[0].sq, "single");
        return finish();
    }

    // In timed play 1000 ms give 100000 nodes, 20 ms are raised to 4000 and 5000 ms are held at
    // 400000. With a node budget a tenth of it is used, at least 1, and the clock ends none of the
    // searches.
    const uint64_t solver_nodes =
        options_.nodes ? std::max<uint64_t>(options_.nodes / SOLVER_BUDGET_SHARE, 1)
                       : std::clamp<uint64_t>(SOLVER_NODES_PER_MS * static_cast<uint64_t>(d.plan.hard_ms),
                                              SOLVER_NODES_MIN, SOLVER_NODES_MAX);
    uint64_t solver_spent = 0;
    // The threat searches before the alpha-beta search get a tenth of the hard limit, the
    // check of its answer what the search leaves of the rest.
    auto elapsed = [&]() { return clock ? clock->elapsed_ms() - start : 0; };
    const int64_t deadline = start + d.plan.hard_ms;
    if (!options_.nodes) solver_->set_deadline(clock, start + d.plan.hard_ms / 10);
    ThreatLine line;
    // The line must not be empty, since its first move is the one played; the callers test its
    // length.
    auto won = [&](const ThreatLine& l) -> StrongDecision& {
        d.cell = sq_to_cell(l.moves[0]);
        d.value = win_in(l.plies_to_five);
        d.nodes = solver_spent;
        d.line_length = l.length;
        for (int i = 0; i < l.length; ++i) d.line[i] = static_cast<int16_t>(sq_to_cell(l.moves[i]));
        return finish();
    };
    const bool vcf_win = solver_->vcf(b, VCF_FOURS, std::min(VCF_NODES, 4 * solver_nodes), &line);
    solver_spent += solver_->nodes();
    if (vcf_win && line.length > 0) return won(line);
    if (!threatened) {
        const bool vct_win = solver_->vct(b, VCT_THREATS, solver_nodes, &line);
        solver_spent += solver_->nodes();
        if (vct_win && line.length > 0) return won(line);
    }

    SearchLimits limits;
    Platform* search_clock = clock;
    if (options_.nodes) {
        limits.nodes = options_.nodes;
        search_clock = nullptr;
    } else {
        // With a hard limit of 1000 ms, of which the solver used 100, the search gets 850 - 100 =
        // 750 ms. The solver's deadline then moves to the full 1000 ms, so the check after the
        // search has the remaining 150.
        limits.hard_ms = d.plan.hard_ms * 17 / 20 - elapsed();
        limits.soft_ms = limits.hard_ms;
        solver_->set_deadline(clock, deadline);
    }
    const bool sharp = threatened || best_threat(b, us) >= THREAT_OPEN_THREE || best_threat(b, them) >= THREAT_OPEN_THREE;
    PlanHook hook(d.plan, sharp);
    search_->set_hook(options_.nodes ? nullptr : &hook);
    const SearchReport r = search_->run(b, moves, n, limits, search_clock);
    // The hook is a local object, so the search must let go of it before think returns.
    search_->set_hook(nullptr);
    d.cell = sq_to_cell(r.move);
    // A move after which the opponent wins by threats is not played while another move,
    // among the search's best, leaves no such win.
    if (r.value > -DECIDED) {
        // After the play the opponent is to move, so the solver looks for the opponent's win. The
        // first ranked move without one is taken; if all those checked lose, the search's own move
        // stands. Every play is undone before the loop can end, which keeps the board at the root
        // position.
        for (int i = 0; i < r.ranked_count && i < SAFETY_CANDIDATES; ++i) {
            b.play(r.ranked[i]);
            const bool lost = solver_->vct(b, SAFETY_THREATS, solver_nodes / 2, nullptr);
            solver_spent += solver_->nodes();
            b.undo();
            if (!lost) {
                d.cell = sq_to_cell(r.ranked[i]);
                break;
            }
        }
    }
    d.value = r.value;
    d.depth = r.depth;
    d.selective_depth = r.selective_depth;
    d.nodes = r.nodes + solver_spent;
    d.iterations = r.iterations;
    for (int i = 0; i < r.iterations; ++i) d.iteration_nodes[i] = r.iteration_nodes[i];
    // The search's line begins with its own move, so it is copied only if that move was kept. A
    // replacement is reported as a line of one move.
    if (d.cell == sq_to_cell(r.move)) {
        d.line_length = r.pv_length;
        for (int i = 0; i < r.pv_length; ++i) d.line[i] = static_cast<int16_t>(sq_to_cell(r.pv[i]));
    } else {
        d.line_length = 1;
        d.line[0] = static_cast<int16_t>(d.cell);
    }
    if (r.depth == 0) d.word = "unknown";
    return finish();
}

// The table keeps its size, and the board needs no reset because think sets the position anew each
// time.
void StrongBrain::new_game() {
    tt_->clear();
    search_->clear_history();
    solver_->clear();
}

MoveAnswer StrongBrain::decide(const MoveRequest& request, Platform& clock) {
    int stones = 0;
    for (int c = 0; c < CELLS; ++c) stones += request.board[c] != 0;
    const StrongDecision d = think(request.board, pipe_clocks(request, stones), request.max_memory, &clock);
    if (d.cell < 0) return {-1, "the engine could not move"};
    return {d.cell, decision_report(d)};
}

std::string decision_report(const StrongDecision& d) {
    std::string out = "score ";
    out += d.word ? d.word : std::to_string(d.value);
    out += " line";
    for (int i = 0; i < d.line_length; ++i)
        out += " " + std::to_string(d.line[i] % SIZE) + "," + std::to_string(d.line[i] / SIZE);
    out += " nodes " + std::to_string(d.nodes);
    out += " depth " + std::to_string(d.depth);
    return out;
}

}  // namespace pentad::strong
