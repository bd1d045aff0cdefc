// pentad-tool tactics [--nodes N]: the strong brain's tactics suite (strong/tactics.h).
// Every position is given to the threat solver (the wins) and to the whole brain under a
// node budget of N (default 200000); a line of JSON each, then the solved counts and
// the times to solve.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "apps/tool/commands.h"
#include "common/text.h"
#include "strong/board.h"
#include "strong/brain.h"
#include "strong/tactics.h"
#include "strong/threat_solver.h"

namespace pentad::tool {

namespace {

constexpr uint64_t DEFAULT_NODES = 200000;
// These limits bound the solver alone: vcf gets the fours limit, vct the threats limit, and both
// the same node cap. The --nodes option leaves them unchanged and reaches only the brain.
constexpr int SOLVER_FOURS = 30, SOLVER_THREATS = 8;
constexpr uint64_t SOLVER_NODES = 2000000;

double ms_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const char* kind_name(strong::TacticKind k) {
    return k == strong::TACTIC_WIN_BY_FOURS ? "fours" : k == strong::TACTIC_WIN_BY_THREATS ? "threats" : "defence";
}

}  // namespace

// Each position goes through two separate trials, solver then brain, and both are judged by
// tactic_answer on the first move. A wrong answer only lowers the solved counts; the exit status
// is 2 for bad arguments, a malformed position or output that cannot be flushed.
int cmd_tactics(int argc, char** argv) {
    uint64_t nodes = DEFAULT_NODES;
    for (int i = 0; i < argc; i += 2) {
        int64_t v = 0;
        if (std::strcmp(argv[i], "--nodes") != 0)
            return usage_error(("unknown option '" + std::string(argv[i]) + "'; " + TACTICS_USAGE).c_str());
        // The lower bound of 1 keeps the later cast to unsigned from wrapping. If the option is
        // repeated, the last value wins.
        if (i + 1 >= argc || !parse_integer(argv[i + 1], 1, INT64_MAX, v))
            return usage_error((std::string("--nodes needs a positive node count; ") + TACTICS_USAGE).c_str());
        nodes = static_cast<uint64_t>(v);
    }
    int solver_tried = 0, solver_solved = 0, brain_solved = 0, positions = 0;
    double solver_ms = 0, brain_ms = 0;
    strong::ThreatSolver solver;
    for (const strong::Tactic& t : strong::tactics_suite()) {
        uint8_t stones[CELLS];
        int side = 0;
        if (!strong::tactic_position(t, stones, side)) {
            std::fprintf(stderr, "tactics: malformed position %s\n", t.name);
            return 2;
        }
        ++positions;
        std::string solver_field = "null";
        double solver_time = 0;
        // A defence position has no win to prove, so its solver field stays null and it is left
        // out of solver_tried.
        if (t.kind != strong::TACTIC_ONLY_DEFENCE) {
            auto board = std::make_unique<strong::Board>();
            board->set_position(stones, side);
            strong::ThreatLine line;
            // One solver serves the whole suite, so it is cleared for each position, before the
            // clock starts, to keep that cost out of solver_ms.
            solver.clear();
            const auto start = std::chrono::steady_clock::now();
            const bool win = t.kind == strong::TACTIC_WIN_BY_FOURS
                                 ? solver.vcf(*board, SOLVER_FOURS, SOLVER_NODES, &line)
                                 : solver.vct(*board, SOLVER_THREATS, SOLVER_NODES, &line);
            solver_time = ms_since(start);
            // A proven win is not enough: its first move must also be an accepted answer. The
            // length test comes first so that moves[0] is read only from a line that has a move.
            const bool solved = win && line.length > 0 && strong::tactic_answer(t, strong::sq_to_cell(line.moves[0]));
            ++solver_tried;
            solver_solved += solved;
            solver_ms += solver_time;
            solver_field = solved ? "true" : "false";
        }
        // The brain sees the position as the pipe gives it: 1 its own stones, 2 the other's.
        uint8_t pipe[CELLS];
        // Stones are 1 or 2 by colour and side is 0 or 1. With side 1, a stone 2 becomes 1 (own)
        // and a stone 1 becomes 2.
        for (int c = 0; c < CELLS; ++c) pipe[c] = stones[c] == 0 ? 0 : stones[c] == side + 1 ? 1 : 2;
        int count = 0;
        for (uint8_t s : stones) count += s != 0;
        // A new brain for each position keeps a table filled by one search from helping the next.
        strong::StrongBrain brain(strong::StrongOptions{nodes});
        const auto start = std::chrono::steady_clock::now();
        const strong::StrongDecision d = brain.think(pipe, {1000, strong::NO_GAME_CLOCK, count}, -1, nullptr);
        const double brain_time = ms_since(start);
        const bool solved = strong::tactic_answer(t, d.cell);
        brain_solved += solved;
        brain_ms += brain_time;
        std::printf("{\"name\": \"%s\", \"kind\": \"%s\", \"solver\": %s, \"solver_ms\": %.1f, \"move\": %d, "
                    "\"solved\": %s, \"ms\": %.1f, \"nodes\": %llu}\n",
                    t.name, kind_name(t.kind), solver_field.c_str(), solver_time, d.cell, solved ? "true" : "false",
                    brain_time, static_cast<unsigned long long>(d.nodes));
    }
    // The two ratios have different denominators, since the solver skips defence positions. The
    // nodes value here is the budget per position, not a total searched.
    std::printf("tactics: positions %d solver %d/%d ms %.0f brain %d/%d ms %.0f nodes %llu\n", positions, solver_solved,
                solver_tried, solver_ms, brain_solved, positions, brain_ms, static_cast<unsigned long long>(nodes));
    return flushed_status();
}

}  // namespace pentad::tool
