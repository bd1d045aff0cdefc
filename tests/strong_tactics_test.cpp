// The tactics suite: every position reads, its wins are wins for the threat solver with a
// listed first move, its defences stop a real threat, and pentad-tool tactics reports it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <regex>
#include <string>

#include "strong/board.h"
#include "strong/tactics.h"
#include "strong/threat_solver.h"
#include "tests/temp_dir.h"

namespace pentad::strong {
namespace {

// Checks the tactics suite against the threat solver and then through the built command-line tool.
// board_of turns an entry's text into a fresh board, and the first two tests divide the entries by
// kind between a proof of the win and a proof of the defence. The later tests cover the text
// reader and the tool's printed report. NODES caps a single solver call.
constexpr uint64_t NODES = 2000000;

std::unique_ptr<Board> board_of(const Tactic& t) {
    uint8_t stones[CELLS];
    int side = -1;
    EXPECT_TRUE(tactic_position(t, stones, side)) << t.name;
    auto b = std::make_unique<Board>();
    // A failed expectation does not leave the function, so side may still be -1 here; side 0
    // stands in for it.
    b->set_position(stones, side < 0 ? 0 : side);
    return b;
}

TEST(StrongTactics, EveryWinIsAWinForTheSolverWithAListedMove) {
    ThreatSolver solver;
    int wins = 0;
    for (const Tactic& t : tactics_suite()) {
        if (t.kind == TACTIC_ONLY_DEFENCE) continue;
        auto b = board_of(t);
        ThreatLine line;
        const bool win = t.kind == TACTIC_WIN_BY_FOURS ? solver.vcf(*b, 30, NODES, &line) : solver.vct(*b, 8, NODES, &line);
        ASSERT_TRUE(win) << t.name;
        ASSERT_GT(line.length, 0) << t.name;
        EXPECT_TRUE(tactic_answer(t, sq_to_cell(line.moves[0]))) << t.name;
        // The win must need threes: on the same board, fours alone have to fail.
        if (t.kind == TACTIC_WIN_BY_THREATS) EXPECT_FALSE(solver.vcf(*b, 30, NODES)) << t.name << ": fours alone win";
        ++wins;
    }
    // Keeps the test from passing on a suite that has lost its wins; the tool's totals below
    // expect the same 16.
    EXPECT_GE(wins, 16);
}

TEST(StrongTactics, EveryDefenceStopsARealThreat) {
    ThreatSolver solver;
    int defences = 0;
    for (const Tactic& t : tactics_suite()) {
        if (t.kind != TACTIC_ONLY_DEFENCE) continue;
        auto b = board_of(t);
        // Were it the opponent's move, it would win by threats.
        b->pass();
        EXPECT_TRUE(solver.vct(*b, 6, NODES)) << t.name;
        // The turn goes back to the defender before the answer is played.
        b->unpass();
        // After the answer it does not.
        int x = -1, y = -1;
        // Reads the first listed answer: "4,4 5,6" would give 4,4.
        ASSERT_EQ(std::sscanf(t.answers, "%d,%d", &x, &y), 2) << t.name;
        b->play(make_sq(x, y));
        EXPECT_FALSE(solver.vct(*b, 6, NODES)) << t.name;
        // A search cut off at the node limit refutes nothing, so the false above counts only if
        // the solver finished.
        EXPECT_FALSE(solver.aborted()) << t.name;
        ++defences;
    }
    EXPECT_GE(defences, 8);
}

TEST(StrongTactics, MalformedEntriesAreRefused) {
    uint8_t stones[CELLS];
    int side = 0;
    const Tactic bad[] = {
        {"twice", TACTIC_ONLY_DEFENCE, "X1,1 O1,1", "2,2"},
        {"off", TACTIC_ONLY_DEFENCE, "X20,1 O2,2", "2,3"},
        {"counts", TACTIC_ONLY_DEFENCE, "X1,1 X2,2 X3,3 O4,4", "5,5"},
        {"letter", TACTIC_ONLY_DEFENCE, "X1,1 Y2,2", "5,5"},
    };
    for (const Tactic& t : bad) EXPECT_FALSE(tactic_position(t, stones, side)) << t.name;
    const Tactic good{"good", TACTIC_ONLY_DEFENCE, "X1,1 O2,2 X3,3", "4,4 5,6"};
    ASSERT_TRUE(tactic_position(good, stones, side));
    EXPECT_EQ(side, 1);
    // Answers are x,y and cells 20 * y + x: 5,6 is cell 126 - 1 = 125, while the swapped 6,5 is
    // 106 and must be refused.
    EXPECT_TRUE(tactic_answer(good, 20 * 6 + 5));
    EXPECT_FALSE(tactic_answer(good, 20 * 5 + 6));
}

TEST(StrongTactics, TheToolReportsEveryPositionAndTheTotals) {
    test::TempDir dir;
    const std::string command =
        "cd '" + dir.path + "' && '" PENTAD_BIN_DIR "/pentad-tool' tactics --nodes 2000 > stdout.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << dir.read("stderr.txt");
    const std::string out = dir.read("stdout.txt");
    static const std::regex line(R"re(\{"name": "[a-z0-9-]+", "kind": "(fours|threats|defence)", "solver": (true|false|null), )re"
                                 R"re("solver_ms": [0-9.]+, "move": \d+, "solved": (true|false), "ms": [0-9.]+, "nodes": \d+\}\n)re");
    std::size_t start = 0;
    int lines = 0;
    // Stops at the totals line and leaves start on it for the last match.
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos && out.compare(start, 8, "tactics:") != 0;
         start = end + 1, ++lines)
        EXPECT_TRUE(std::regex_match(out.substr(start, end - start + 1), line)) << out.substr(start, end - start);
    EXPECT_EQ(lines, static_cast<int>(tactics_suite().size()));
    // The solver must prove all 16 wins, but the brain's count stays open because it gets just
    // 2000 nodes.
    static const std::regex total(R"(tactics: positions 24 solver 16/16 ms \d+ brain \d+/24 ms \d+ nodes 2000\n)");
    EXPECT_TRUE(std::regex_match(out.substr(start), total)) << out.substr(start);
}

}  // namespace
}  // namespace pentad::strong
