// The time limit of a move: the Poisson model of the game length, the share of the game
// time, the caps by the per-move limit and the game time, the 500 ms floor, the cap in
// milliseconds from the manager (never exceeded), the game clock (never run out), and
// the clock test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/engine.h"
#include "search/time_budget.h"
#include "tests/support.h"

namespace {

using namespace pentad;

struct TimeBudget : ::testing::Test {
    FixedPlatform platform;
    test::OwnedEngine engine{&platform};
    Engine& e = engine.e;

    int32_t limit_for(int stones, int32_t turn_s = 30, int32_t game_ms = 180000, int32_t info_ms = 0,
                      bool pipe = false) {
        e.limits.pipe_brain = pipe ? 1 : 0;
        e.game.game_record[0] = static_cast<int16_t>(stones);
        e.limits.turn_time_s = turn_s;
        e.limits.game_time_ms = game_ms;
        e.limits.info_timeout_turn_ms = info_ms;
        e.limits.time_limit_ms = -1;
        time_budget(e);
        return e.limits.time_limit_ms;
    }
};

TEST(Poisson, PmfAndCdf) {
    EXPECT_DOUBLE_EQ(poisson_pmf(0, 22.0), std::exp(-22.0));
    EXPECT_NEAR(poisson_pmf(22, 22.0), 0.0847, 1e-4);
    EXPECT_NEAR(poisson_pmf(3, 2.0), std::exp(-2.0) * 8.0 / 6.0, 1e-15);
    EXPECT_EQ(poisson_cdf(22.0, -1), 0.0);
    EXPECT_DOUBLE_EQ(poisson_cdf(22.0, 0), std::exp(-22.0));
    EXPECT_NEAR(poisson_cdf(22.0, 100), 1.0, 1e-12);
    // Large k: multiplying and dividing in turn keeps the product finite.
    EXPECT_TRUE(std::isfinite(poisson_pmf(300, 22.0)));
}

TEST(Poisson, ExpectedGameLength) {
    EXPECT_NEAR(expected_game_length(0, 22), 22.0000001, 1e-7);
    EXPECT_NEAR(expected_game_length(10, 22), 22.136, 5e-4);
    EXPECT_NEAR(expected_game_length(20, 22), 28.896, 5e-4);
    EXPECT_NEAR(expected_game_length(30, 22), 49.934, 5e-4);
    // The tail probability is gone in double precision.
    EXPECT_FALSE(std::isfinite(expected_game_length(70, 22)));
    EXPECT_FALSE(std::isfinite(expected_game_length(75, 22)));
}

TEST_F(TimeBudget, DefaultLimitsByStones) {
    struct Row { int stones; int32_t limit; };
    const Row rows[] = {
        {0, 15652},   // empty board: n = 0 like one stone
        {1, 15652},   // 2 * 180000 / 23
        {20, 27692},  // 2 * 180000 / 13
        {40, 29500},  // 36000 exceeds the per-move cap 30000 - 500
        {60, 17142},  // 2 * 180000 / 21
        {140, 500},   // E not finite
        {150, 500},
        {400, 500},
    };
    for (const Row& r : rows) EXPECT_EQ(limit_for(r.stones), r.limit) << r.stones << " stones";
}

TEST_F(TimeBudget, CapsAndFloor) {
    EXPECT_EQ(limit_for(1, 0, 180000), 500);    // cap -500
    EXPECT_EQ(limit_for(1, -7, 180000), 500);
    EXPECT_EQ(limit_for(1, 1, 180000), 500);    // cap exactly 500
    EXPECT_EQ(limit_for(1, 2, 180000), 1500);
    EXPECT_EQ(limit_for(1, 30, 5000), 434);     // 2 * (5000 / 23)
    EXPECT_EQ(limit_for(1, 30, 1500), 130);     // 2 * 65, below the game-time cap 1500 - 1150
    EXPECT_EQ(limit_for(20, 30, 2000), 306);    // 2 * 153
    EXPECT_EQ(limit_for(20, 30, 1100), 100);    // 2 * 84, capped to 100
}

// Little game time left: the game keeps back a second, or a run reserve (50 ms for the
// file program, 20 for the pipe brain) for each move to come when that is more, counting
// at least 20 moves to come; where that leaves less than an even share of those moves
// less one run reserve, the latter decides; half of what is left, less the reserve,
// bounds it all; with nothing left the first move found is played. Without an estimate
// of the game length the floor stands within the same bounds.
TEST_F(TimeBudget, LowGameTime) {
    struct Row { int stones; int32_t turn_s, game_ms; bool pipe; int32_t limit; };
    const Row rows[] = {
        {1, 30, 180, false, 1},       // 180 / 23 - 50: an unreadable time file
        {1, 30, 1000, false, 1},      // 1000 / 23 - 50
        {1, 30, 1200, false, 50},     // 1200 - 23 * 50, above 1200 / 23 - 50
        {1, 30, 2000, false, 172},    // 2 * 86, below 2000 - 1150
        {20, 30, 1000, false, 1},     // 1000 / 20 - 50: 13 moves expected, 20 counted
        {20, 30, 1050, false, 50},    // 1050 - 1000, below 2 * 80
        {20, 30, 1400, false, 214},   // 2 * 107, below 1400 - 1000
        {150, 30, 1100, false, 100},  // E not finite: 1100 - 1000, below the floor
        {150, 30, 1600, false, 500},  // the floor, below 1600 - 1000
        {150, 30, 1221, false, 221},  // 1221 - 1000
        {1, 0, 180000, false, 500},   // per-move cap -500: the floor
        {1, 0, 5000, false, 434},     // ... or less when the game time gives less
        {1, 30, 1000, true, 23},      // 1000 / 23 - 20
        {1, 30, 300, true, 1},        // 300 / 23 - 20
        {20, 30, 1010, true, 30},     // 1010 / 20 - 20 > 1010 - 1000
        {1, 30, 0, false, 1},
        {1, 30, -5000, false, 1},
        {1, 30, 0, true, 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(limit_for(r.stones, r.turn_s, r.game_ms, 0, r.pipe), r.limit)
            << r.stones << " stones, " << r.turn_s << " s, " << r.game_ms << " ms, pipe " << r.pipe;
}

// More game time left never gives a shorter move, whatever the stones, the per-move
// seconds, the cap and the front end.
TEST_F(TimeBudget, MoreTimeLeftNeverGivesLess) {
    for (int stones : {1, 20, 60, 150})
        for (int32_t turn_s : {0, 1, 30})
            for (int32_t cap : {0, 300})
                for (bool pipe : {false, true}) {
                    int32_t previous = 0;
                    for (int32_t game_ms = -100; game_ms <= 40000; game_ms += game_ms < 3000 ? 3 : 97) {
                        const int32_t limit = limit_for(stones, turn_s, game_ms, cap, pipe);
                        ASSERT_GE(limit, previous) << game_ms << " ms left, " << stones << " stones, " << turn_s
                                                   << " s, cap " << cap << ", pipe " << pipe;
                        previous = limit;
                    }
                }
}

// The game keeps one run for every move to come, the whole run: the file program's run
// reserve, or what this run took to reach its search (its clock, counted from the
// process's creation) and what a run costs unseen when that is more, at most 500 ms. A
// host slow to start this run is taken to be as slow for the next ones; the pipe brain,
// already running, keeps its reserve whatever its clock says.
TEST_F(TimeBudget, ASlowStartKeepsMoreForTheMovesToCome) {
    struct Row { int64_t started_ms; bool pipe; int32_t limit; };
    const Row rows[] = {  // one stone, 30 s per move, 5000 ms left: 23 moves expected
        {0, false, 434},                                   // 2 * (5000 / 23), as without a start
        {FILE_RESERVE_MS - FILE_UNSEEN_MS, false, 434},    // the reserve still covers it
        {150, false, 434},                                 // 23 * 160 kept, the rest above 2 * 217
        {200, false, 5000 - 23 * (200 + FILE_UNSEEN_MS)},  // 23 * 210 kept
        {300, false, 1},                                   // more than the game time kept: at once
        {3000, false, 1},                                  // the kept run is at most 500 ms
        {300, true, 434},                                  // the pipe brain: its own reserve
    };
    for (const Row& r : rows) {
        platform.now_ms = r.started_ms;
        EXPECT_EQ(limit_for(1, 30, 5000, 0, r.pipe), r.limit) << r.started_ms << " ms, pipe " << r.pipe;
    }
    e.limits.pipe_brain = 0;
    EXPECT_EQ(later_run_ms(e, 3000), MAX_RESERVE_MS);
    platform.now_ms = 0;
}

TEST_F(TimeBudget, UnlimitedGameTimeDoesNotOverflow) {
    constexpr int32_t unlimited = 2147483647;
    EXPECT_EQ(limit_for(1, 30, unlimited), 29500);
    EXPECT_EQ(limit_for(60, 30, unlimited), 29500);
    EXPECT_EQ(limit_for(150, 30, unlimited), 500);
    // Both limits at the maximum: the per-move cap (seconds times 1000) is far beyond
    // 32 bits, so twice the share decides.
    EXPECT_EQ(limit_for(1, unlimited, unlimited), 2 * (unlimited / 23));
    EXPECT_EQ(limit_for(1, 2147484, 180000), 15652);
}

TEST_F(TimeBudget, ProtocolTurnTimeout) {
    EXPECT_EQ(limit_for(40, 30, 180000, 0), 29500);      // none: the table's value
    EXPECT_EQ(limit_for(40, 30, 180000, 5000), 4500);    // tighter than the turn time
    EXPECT_EQ(limit_for(40, 30, 180000, 60000), 29500);  // looser: the turn time holds
    EXPECT_EQ(limit_for(1, 30, 180000, 20000), 15652);   // the share is below both caps
    EXPECT_EQ(limit_for(1, 30, 180000, 400), 310);       // below the floor: 400 - (50 + 40)
    EXPECT_EQ(limit_for(1, 30, 180000, -1), 15652);      // negative: no cap
    EXPECT_EQ(limit_for(1, 2147483647, 2147483647, 2147483647), 2 * (2147483647 / 23));
    EXPECT_EQ(limit_for(1, 2147483647, 2147483647, 100000), 99500);
}

// A cap in milliseconds is never exceeded: below it by the reserve, for every cap, and a
// larger cap never gives a smaller limit. The pipe brain keeps 20 ms + 5 %, the file
// program 50 ms + 10 %, each at most 500 ms.
TEST_F(TimeBudget, MillisecondCapNeverExceeded) {
    struct Row { int32_t cap; int32_t file_limit, pipe_limit; };
    const Row rows[] = {
        {1, 1, 1},          {20, 1, 1},         {50, 1, 28},
        {100, 40, 75},      {300, 220, 265},    {500, 400, 455},
        {700, 580, 645},    {999, 850, 930},    {1000, 850, 930},
        {5000, 4500, 4730}, {10000, 9500, 9500}, {29000, 28500, 28500},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(limit_for(40, 30, 180000, r.cap, false), r.file_limit) << r.cap;
        EXPECT_EQ(limit_for(40, 30, 180000, r.cap, true), r.pipe_limit) << r.cap;
    }
    // With no seconds cap and no match limit, for both front ends:
    for (bool pipe : {false, true}) {
        int32_t previous = 0;
        for (int32_t cap = 1; cap <= 40000; cap += cap < 2000 ? 1 : 97) {
            const int32_t limit = limit_for(20, INT32_MAX / 1000, INT32_MAX, cap, pipe);
            ASSERT_GE(limit, 1) << cap;
            if (cap > 20) {
                ASSERT_LT(limit, cap) << cap << " pipe " << pipe;
            }
            ASSERT_GE(limit, previous) << cap << " pipe " << pipe;
            previous = limit;
        }
    }
}

// Game times from 20000 ms down to 50 ms left: from 1000 ms down an even share of 20
// moves less the run reserve decides (1000 / 20 - 50, 1000 / 20 - 20); every limit is
// below half of what is left, whatever the stones, the per-move seconds and the front
// end.
TEST_F(TimeBudget, GameClockTable) {
    struct Row { int32_t game_ms; int32_t file_limit, pipe_limit; };
    const Row rows[] = {  // 20 stones, 5 s per move (pipe: a 5000 ms cap)
        {20000, 3076, 3076}, {10000, 1538, 1538}, {5000, 768, 768}, {3000, 460, 460},
        {2000, 306, 306},    {1500, 230, 230},    {1200, 184, 184}, {1000, 1, 30},
        {800, 1, 20},        {500, 1, 5},         {300, 1, 1},      {200, 1, 1},
        {100, 1, 1},         {50, 1, 1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(limit_for(20, 5, r.game_ms, 0, false), r.file_limit) << r.game_ms;
        EXPECT_EQ(limit_for(20, INT32_MAX / 1000, r.game_ms, 5000, true), r.pipe_limit) << r.game_ms;
    }
    for (int32_t game_ms = 20000; game_ms >= 50; game_ms -= game_ms > 2000 ? 500 : game_ms > 300 ? 50 : 10)
        for (int stones : {0, 1, 20, 41, 60, 139, 150, 300})
            for (int32_t turn_s : {0, 1, 5, 30})
                for (bool pipe : {false, true}) {
                    const int32_t limit = limit_for(stones, turn_s, game_ms, pipe ? 5000 : 0, pipe);
                    ASSERT_LE(limit, std::max(1, game_ms / 2 - (pipe ? 20 : 50)))
                        << game_ms << " ms left, " << stones << " stones, " << turn_s << " s, pipe " << pipe;
                }
}

// Whole games of 60 moves a side (the engine's games end far sooner) in which every move
// spends its full limit and a start of 15 ms more (the file program, a Linux start on a
// loaded machine; under Wine the Windows program's larger reserve pays for a larger
// start) or 5 ms (the pipe brain): the clock never runs out, at the controls of the time
// file and of a pipe manager's clock. The time kept back lasts about 60 more moves
// played at once.
TEST_F(TimeBudget, GameClockNeverRunsOut) {
    struct Game { int32_t turn_s, game_ms, cap_ms; bool pipe; };
    const Game games[] = {
        {5, 20000, 0, false}, {30, 180000, 0, false}, {1, 1000, 0, false}, {1, 3000, 0, false},
        {30, 180000, 300, false}, {30, 1000, 100, false},
        {INT32_MAX / 1000, 20000, 5000, true}, {INT32_MAX / 1000, 5000, 1000, true},
        {INT32_MAX / 1000, 1000, 100, true}, {0, 20000, 0, true},
    };
    for (const Game& g : games) {
        const int64_t start = g.pipe ? 5 : 15;
        int64_t left = g.game_ms;
        for (int move = 0; move < 60; ++move) {
            const int32_t limit = limit_for(2 * move + 1, g.turn_s, static_cast<int32_t>(left), g.cap_ms, g.pipe);
            left -= limit + start;
            ASSERT_GE(left, 0) << "move " << move + 1 << " of " << g.turn_s << " s / " << g.game_ms
                               << " ms, cap " << g.cap_ms << ", pipe " << g.pipe;
        }
    }
}

TEST_F(TimeBudget, ClockTest) {
    e.limits.time_limit_ms = 1500;
    platform.now_ms = 1499;
    EXPECT_FALSE(time_up(e));
    platform.now_ms = 1500;
    EXPECT_TRUE(time_up(e));
    platform.now_ms = 1 << 30;
    EXPECT_TRUE(time_up(e));
    e.limits.no_time_limit = 1;
    EXPECT_FALSE(time_up(e));
}

}  // namespace
