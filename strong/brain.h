// The strong brain's decision: the moves that need no search (the first stone, a five,
// the block of the opponent's five, an unstoppable four, a single defence), a quick
// search for a win by continuous fours, then the alpha-beta search under the time plan.
// It lives for the whole process: the transposition table is allocated once, at the
// size the manager allows, and the searches of a game share it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/brain.h"
#include "strong/board.h"
#include "strong/search.h"
#include "strong/threat_solver.h"
#include "strong/time_manager.h"
#include "strong/tt.h"

namespace pentad::strong {

constexpr int64_t DEFAULT_MEMORY = int64_t{64} << 20;

struct StrongOptions {
    uint64_t nodes = 0;  // a fixed node budget per move (reproducible play); 0: by the clock
};

struct StrongDecision {
    int cell = -1;               // 20 * row + column
    const char* word = nullptr;  // "first", "win", "single", "lost" for a move decided without a search
    Value value = 0;
    int depth = 0;
    int selective_depth = 0;
    uint64_t nodes = 0;
    int iterations = 0;                   // of the search, with the nodes at the end of each
    uint64_t iteration_nodes[MAX_PLY] = {};
    int line_length = 0;
    int16_t line[MAX_PLY] = {};  // cells, starting with the move
    TimePlan plan{};
    int64_t elapsed_ms = 0;
};

class StrongBrain : public Brain {
public:
    explicit StrongBrain(const StrongOptions& options = {});
    ~StrongBrain() override;

    const char* name() const override { return "pentad-strong"; }
    MoveAnswer decide(const MoveRequest& request, Platform& clock) override;
    // Clears the table, the move statistics and the threat solver's memory: every game is
    // played as by a fresh process.
    void new_game() override;

    // stones: per cell 0 empty, 1 the side to move's, 2 the opponent's. clock may be null
    // when the options give a node budget.
    StrongDecision think(const uint8_t stones[CELLS], const Clocks& clocks, int64_t max_memory, Platform* clock);

    std::size_t table_bytes() const { return tt_->bytes(); }

private:
    void size_table(int64_t max_memory);

    StrongOptions options_;
    std::unique_ptr<Board> board_;
    std::unique_ptr<TranspositionTable> tt_;
    std::unique_ptr<ThreatSolver> solver_;
    std::unique_ptr<Search> search_;
    int64_t table_memory_ = -1;  // the max_memory the table was sized for
};

// "score V line x,y ... nodes N depth D", or with a word for the score.
std::string decision_report(const StrongDecision& d);

// The cap of a move and the game time left from the pipe's settings, as the exact
// engine reads them: timeout_turn in ms when given, 0 meaning the 500 ms floor, else the
// per-move seconds; INT32_MAX game time for none.
Clocks pipe_clocks(const MoveRequest& request, int stones);

}  // namespace pentad::strong
