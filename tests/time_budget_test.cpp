// The time limit of a move: the Poisson model of the game length, the share of the game
// time, the caps by the per-move limit and the game time, the 500 ms floor, the cap from
// the protocol's per-move timeout, and the clock test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "common/engine.h"
#include "search/time_budget.h"

namespace {

using namespace pentad;

struct TimeBudget : ::testing::Test {
    FixedPlatform platform;
    std::unique_ptr<Engine> engine = make_engine(&platform);
    Engine& e = *engine;

    int32_t limit_for(int stones, int32_t turn_s = 30, int32_t game_ms = 180000, int32_t info_ms = 0) {
        e.game_record[0] = static_cast<int16_t>(stones);
        e.turn_time_s = turn_s;
        e.game_time_ms = game_ms;
        e.info_timeout_turn_ms = info_ms;
        e.time_limit_ms = -1;
        time_budget(e);
        return e.time_limit_ms;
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
    // share 7, limit 14 capped by the game time to -820: the floor
    EXPECT_EQ(limit_for(1, 30, 180), 500);
    EXPECT_EQ(limit_for(1, 30, 1000), 500);
    EXPECT_EQ(limit_for(1, 30, 0), 500);
    EXPECT_EQ(limit_for(1, 30, -5000), 500);
    EXPECT_EQ(limit_for(1, 0, 180000), 500);    // cap -500
    EXPECT_EQ(limit_for(1, -7, 180000), 500);
    EXPECT_EQ(limit_for(1, 1, 180000), 500);    // cap exactly 500
    EXPECT_EQ(limit_for(1, 2, 180000), 1500);
    EXPECT_EQ(limit_for(1, 30, 5000), 434);     // 2 * (5000 / 23)
    EXPECT_EQ(limit_for(1, 30, 1200), 104);     // 2 * 52, below the game-time cap 200
    EXPECT_EQ(limit_for(20, 30, 2000), 306);    // 2 * 153
    EXPECT_EQ(limit_for(1, 30, 1100), 94);      // 2 * 47 < 100
    EXPECT_EQ(limit_for(1, 30, 1040), 40);      // 2 * 45 = 90, capped to 40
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
    EXPECT_EQ(limit_for(1, 30, 180000, 400), 500);       // cap -100: the floor
    EXPECT_EQ(limit_for(1, 30, 180000, -1), 15652);      // negative: no cap
    EXPECT_EQ(limit_for(1, 2147483647, 2147483647, 2147483647), 2 * (2147483647 / 23));
    EXPECT_EQ(limit_for(1, 2147483647, 2147483647, 100000), 99500);
}

TEST_F(TimeBudget, ClockTest) {
    e.time_limit_ms = 1500;
    platform.now_ms = 1499;
    EXPECT_FALSE(time_up(e));
    platform.now_ms = 1500;
    EXPECT_TRUE(time_up(e));
    platform.now_ms = 1 << 30;
    EXPECT_TRUE(time_up(e));
    e.no_time_limit = 1;
    EXPECT_FALSE(time_up(e));
}

}  // namespace
