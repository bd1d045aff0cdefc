// The strong brain's decision: the moves it makes without a search, the search's answer
// to a threat and to a win, its refutation of the opponent's win by threats, reproducible
// play under a node budget, the table size the manager allows, and the time plan under
// every kind of clock.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "strong/brain.h"
#include "strong/threat_solver.h"
#include "strong/time_manager.h"
#include "tests/strong_support.h"

namespace pentad::strong {
namespace {

using test::Picture;

StrongDecision decide(StrongBrain& brain, const Picture& p) {
    uint8_t board[CELLS];
    test::picture_pipe_board(p, board);
    return brain.think(board, {1000, NO_GAME_CLOCK, 0}, -1, nullptr);
}

std::string cell_name(int cell) { return std::to_string(cell % SIZE) + "," + std::to_string(cell / SIZE); }

TEST(StrongBrain, MovesDecidedWithoutASearch) {
    struct Case {
        Picture picture;
        const char* word;
        const char* move;
    } cases[] = {
        {{{""}}, "first", "9,9"},
        {{{"OXXXX", "OOO"}, 4, 5}, "win", "9,5"},                      // X to move: its five
        {{{"OXXXX", "OO"}, 4, 5}, "single", "9,5"},                    // O to move: the block
        {{{"OXXXX", "", "XXXX.O", "OOO", "OO"}, 3, 3}, "lost", "8,3"},  // O to move: three fives to stop
        {{{".XXX.", "OO", "O"}, 5, 5}, "win", "5,5"},                  // X: an open four next
    };
    for (const Case& c : cases) {
        StrongBrain brain({20000});
        const StrongDecision d = decide(brain, c.picture);
        ASSERT_NE(d.word, nullptr) << c.move;
        EXPECT_STREQ(d.word, c.word) << c.move;
        EXPECT_EQ(cell_name(d.cell), c.move) << c.word;
        EXPECT_EQ(d.nodes, 0u);
    }
}

TEST(StrongBrain, SearchesAWinByFoursToTheEnd) {
    StrongBrain brain({20000});
    const StrongDecision d = decide(brain, {{"OXXX.", "....X", "....X", "", "", "", "", "O.O.O.O"}, 4, 5});
    EXPECT_EQ(d.word, nullptr);
    EXPECT_EQ(cell_name(d.cell), "8,5");
    EXPECT_GE(d.value, DECIDED);
    EXPECT_GE(d.line_length, 3);
}

TEST(StrongBrain, DefendsAnOpenThreeWhenItHasNothingBetter) {
    // O's open three on row 9; X's stones threaten nothing.
    StrongBrain brain({30000});
    const StrongDecision d = decide(brain, {{"X...X", "", ".OOO.", "", "X"}, 6, 7});
    const std::string move = cell_name(d.cell);
    EXPECT_TRUE(move == "6,9" || move == "10,9") << move;
}

TEST(StrongBrain, RefutesTheOpponentsWinByThreats) {
    // A position from a game, O to move: X would win by fours and threes were it to move,
    // and most of O's moves leave that win standing. After O's answer the solver finds no
    // win for X.
    const Picture p{{"X...O", "X.X.O", ".O..O", "..X.X"}, 8, 9};
    StrongBrain brain({400000});
    uint8_t pipe[CELLS];
    test::picture_pipe_board(p, pipe);
    auto b = test::picture_board(p);
    ThreatSolver solver;
    b->pass();
    ASSERT_TRUE(solver.vct(*b, 6, 200000)) << "X must have a win by threats";
    b->unpass();
    const StrongDecision d = brain.think(pipe, {1000, NO_GAME_CLOCK, 0}, -1, nullptr);
    b->play(cell_to_sq(d.cell));
    EXPECT_FALSE(solver.vct(*b, 6, 200000)) << cell_name(d.cell);
    EXPECT_FALSE(solver.aborted()) << cell_name(d.cell);
}

TEST(StrongBrain, ANodeBudgetGivesTheSameMoveEveryTime) {
    const Picture middle{{"..O..", "..X..", "...OX", ".O.X."}, 7, 7};
    StrongBrain first({50000}), second({50000});
    const StrongDecision a = decide(first, middle), b = decide(second, middle);
    EXPECT_EQ(a.cell, b.cell);
    EXPECT_EQ(a.value, b.value);
    EXPECT_EQ(a.nodes, b.nodes);
    EXPECT_EQ(a.depth, b.depth);
    EXPECT_GT(a.depth, 1);
    EXPECT_LE(a.nodes, 2 * 50000u);  // the search stops at its budget; the threat searches add their share
}

TEST(StrongBrain, TheTableNeverTakesMoreThanTheManagerAllows) {
    struct Case {
        int64_t max_memory;
        std::size_t at_most;
    } cases[] = {
        {-1, std::size_t{64} << 20},  // not sent: the default
        {0, std::size_t{64} << 20},   // no limit: the default too
        {int64_t{256} << 20, std::size_t{256} << 20},
        {int64_t{16} << 20, std::size_t{16} << 20},
        {int64_t{4} << 20, std::size_t{4} << 20},
    };
    for (const Case& c : cases) {
        StrongBrain brain({1000});
        uint8_t board[CELLS] = {};
        board[210] = 2;
        brain.think(board, {1000, NO_GAME_CLOCK, 1}, c.max_memory, nullptr);
        EXPECT_LE(brain.table_bytes(), c.at_most) << c.max_memory;
        EXPECT_GE(brain.table_bytes(), TranspositionTable::MIN_BYTES - 64) << c.max_memory;
    }
}

TEST(StrongTime, PlansStayUnderEveryCapAndTheGameClock) {
    struct Case {
        Clocks clocks;
    } cases[] = {
        {{1000, NO_GAME_CLOCK, 0}},  {{1000, NO_GAME_CLOCK, 100}}, {{5000, 120000, 3}},  {{5000, 120000, 60}},
        {{5000, 20000, 60}},         {{5000, 3000, 80}},           {{30000, 180000, 3}}, {{30000, 180000, 40}},
        {{30000, 1200, 40}},         {{500, NO_GAME_CLOCK, 10}},   {{1000, 50, 10}},     {{1000, 0, 10}},
        {{100, NO_GAME_CLOCK, 10}},  {{1000000, 180000, 0}},
    };
    for (const Case& c : cases) {
        const TimePlan p = plan_time(c.clocks);
        const std::string what = std::to_string(c.clocks.turn_ms) + " " + std::to_string(c.clocks.game_left_ms);
        EXPECT_GT(p.hard_ms, 0) << what;
        EXPECT_LE(p.optimum_ms, p.hard_ms) << what;
        EXPECT_LE(p.hard_ms, c.clocks.turn_ms - time_reserve_ms(c.clocks.turn_ms)) << what;
        if (c.clocks.game_left_ms != NO_GAME_CLOCK) {
            EXPECT_FALSE(p.spend_all) << what;
            // A quarter of the time left at most, so the clock cannot run out.
            EXPECT_LE(p.hard_ms, std::max<int64_t>(c.clocks.game_left_ms / 4, 5)) << what;
        } else {
            EXPECT_TRUE(p.spend_all) << what;
        }
    }
    // With a game clock a move takes about its share, not the cap.
    EXPECT_LT(plan_time({30000, 180000, 3}).optimum_ms, 10000);
    EXPECT_EQ(plan_time({1000, NO_GAME_CLOCK, 0}).hard_ms, 930);
}

TEST(StrongTime, IterationsStopEarlierWithAGameClockUnlessTheSearchIsUnsettled) {
    const TimePlan game = plan_time({5000, 120000, 10});
    EXPECT_TRUE(start_iteration(game, game.optimum_ms / 4, 0, false, false));
    EXPECT_FALSE(start_iteration(game, game.optimum_ms * 11 / 20, 0, false, false));
    EXPECT_TRUE(start_iteration(game, game.optimum_ms * 11 / 20, 2, true, false));
    const TimePlan cap = plan_time({1000, NO_GAME_CLOCK, 10});
    EXPECT_TRUE(start_iteration(cap, 900, 0, false, false));
    EXPECT_FALSE(start_iteration(cap, 930, 0, false, false));
}

TEST(StrongBrain, PipeClocksReadTheManagersSettingsAsTheExactEngineDoes) {
    const uint8_t board[CELLS] = {};
    struct Case {
        int32_t turn_s, cap_ms, game_ms;
        int64_t turn, game;
    } cases[] = {
        {30, 0, 180000, 30000, 180000},               // before any INFO
        {INT32_MAX / 1000, 5000, INT32_MAX, 5000, NO_GAME_CLOCK},
        {0, 0, 100000, 500, 100000},                  // timeout_turn 0: the 500 ms floor
    };
    for (const Case& c : cases) {
        const Clocks k = pipe_clocks({board, c.turn_s, c.cap_ms, c.game_ms, -1, 0}, 7);
        EXPECT_EQ(k.turn_ms, c.turn);
        EXPECT_EQ(k.game_left_ms, c.game);
        EXPECT_EQ(k.stones, 7);
    }
}

}  // namespace
}  // namespace pentad::strong
