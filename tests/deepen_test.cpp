// The deepening mode of the root search: its first search is the exact engine's, later
// searches at four times the budget are played only when they finish, none starts that
// is not expected to end before the limit, a settled root is not searched again, and the
// summary names the budget reached. A clock that counts nodes makes every case exact.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "driver/summary.h"
#include "search/deepen.h"
#include "search/root.h"
#include "tests/search_support.h"
#include "tests/threats_support.h"

namespace pentad {
namespace {

using test::SearchEngine;

// Elapsed time from the engine's node count; from jump_at nodes on, far past any limit.
struct NodeClock : FixedPlatform {
    const Engine* e = nullptr;
    uint64_t nodes_per_ms = 1;
    uint64_t jump_at = UINT64_MAX;
    int64_t elapsed_ms() override {
        if (e->search.nodes >= jump_at) return int64_t{1} << 40;
        return static_cast<int64_t>(e->search.nodes / nodes_per_ms);
    }
};

constexpr int32_t BUDGET = 2000;

// GAME_A after 16 stones, X to move, a small root budget; the clock as given.
struct Position {
    SearchEngine t;
    Engine& e = t.e;
    NodeClock clock;
    Position(const Position&) = delete;
    Position() {
        t.play(test::first_stones(test::GAME_A, 16));
        e.game.move_number = 17;
        e.search.root_budget = BUDGET;
        clock.e = &e;
        e.platform = &clock;
        e.limits.no_time_limit = 0;
        e.limits.time_limit_ms = 1000000;
    }
};


void expect_same_result(const Engine& a, const Engine& b) {
    EXPECT_EQ(a.search.root_decision, b.search.root_decision);
    EXPECT_EQ(a.search.best_score, b.search.best_score);
    for (int k = 0; k < 64; ++k) EXPECT_EQ(a.search.best_line[k], b.search.best_line[k]) << "entry " << k;
}

TEST(Deepening, FinishedDeeperSearchesArePlayedUntilTheNextWouldNotFit) {
    Position exact;
    search_root(exact.e, SIDE_X);
    const uint64_t first_nodes = exact.e.search.nodes;

    Position p;
    const test::BoardSnapshot before(p.e);
    p.e.limits.time_limit_ms = static_cast<int32_t>(12 * first_nodes);  // 1 ms a node: room for two more
    search_root_deepening(p.e, SIDE_X);

    ASSERT_EQ(p.e.search.deepening_count, 3);
    const DeepeningStep& first = p.e.search.deepening[0];
    EXPECT_EQ(first.budget, BUDGET);
    EXPECT_EQ(first.nodes, first_nodes);
    EXPECT_EQ(first.move, exact.e.search.best_line[1]);
    for (int i = 0; i < p.e.search.deepening_count; ++i) {
        SCOPED_TRACE(i);
        const DeepeningStep& s = p.e.search.deepening[i];
        EXPECT_EQ(s.finished, 1);
        EXPECT_EQ(s.ms, static_cast<int64_t>(s.nodes));
        if (i > 0) {
            EXPECT_EQ(s.budget, DEEPEN_FACTOR * p.e.search.deepening[i - 1].budget);
        }
    }
    const DeepeningStep& last = p.e.search.deepening[p.e.search.deepening_count - 1];
    EXPECT_EQ(p.e.search.budget_reached, last.budget);
    EXPECT_EQ(p.e.search.root_budget, last.budget);
    EXPECT_EQ(p.e.search.best_line[1], last.move);
    // It stopped because the next search was not expected to end in time, and every
    // search it started was expected to.
    EXPECT_GT(p.clock.elapsed_ms() + next_search_ms(p.e), p.e.limits.time_limit_ms);
    EXPECT_TRUE(before.same_as(p.e));
    EXPECT_EQ(p.e.search.depth_limit, 21);
    EXPECT_EQ(p.e.search.extension_count, 0);
}

TEST(Deepening, ASearchCutByTheClockIsDiscarded) {
    Position exact;
    search_root(exact.e, SIDE_X);
    Position p;
    p.clock.nodes_per_ms = UINT64_MAX;           // no time passes ...
    p.clock.jump_at = exact.e.search.nodes + 50;        // ... until 50 nodes into the second search
    search_root_deepening(p.e, SIDE_X);
    ASSERT_EQ(p.e.search.deepening_count, 2);
    EXPECT_EQ(p.e.search.deepening[0].finished, 1);
    EXPECT_EQ(p.e.search.deepening[1].finished, 0);
    EXPECT_EQ(p.e.search.deepening[1].budget, DEEPEN_FACTOR * BUDGET);
    expect_same_result(p.e, exact.e);
    EXPECT_EQ(p.e.search.budget_reached, BUDGET);
    EXPECT_EQ(p.e.search.root_budget, BUDGET);
}

TEST(Deepening, TheFirstSearchRunsUnderTheClockAsTheExactOne) {
    const auto cut = [](Position& p) {
        p.clock.nodes_per_ms = UINT64_MAX;
        p.clock.jump_at = 100;  // inside the first root move
    };
    Position exact;
    cut(exact);
    search_root(exact.e, SIDE_X);
    Position p;
    cut(p);
    search_root_deepening(p.e, SIDE_X);
    ASSERT_EQ(p.e.search.deepening_count, 1);
    EXPECT_EQ(p.e.search.deepening[0].finished, 0);
    EXPECT_EQ(p.e.search.nodes, exact.e.search.nodes);
    expect_same_result(p.e, exact.e);
    EXPECT_EQ(p.e.search.budget_reached, BUDGET);
}

TEST(Deepening, SettledRootsAreNotSearchedAgain) {
    struct Case {
        const char* name;
        const char* stones;
        bool searched;
    };
    const Case cases[] = {
        {"own open four: the five, no search", "X5,5 X6,5 X7,5 X8,5 O2,17 O17,2 O17,17 O15,15", false},
        {"a forced win found by the search",
         "X8,12 O7,11 X9,11 O8,10 X6,12 O7,12 X7,13 O6,14 X8,14 O9,15 X10,11 O8,11 X9,10 O10,10 X9,13 O9,12", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchEngine t;
        Engine& e = t.e;
        t.play(c.stones);
        e.game.move_number = 17;
        e.search.root_budget = BUDGET;  // no clock: only a settled root stops the deepening
        search_root_deepening(e, SIDE_X);
        EXPECT_EQ(e.search.deepening_count, 1);
        if (c.searched) {
            EXPECT_GE(e.search.best_score, 20000);
        } else {
            EXPECT_EQ(e.search.nodes, 0u);
        }
        EXPECT_EQ(e.search.budget_reached, BUDGET);
    }
}

TEST(Deepening, TheNextSearchIsExpectedToGrowAsTheLastDid) {
    struct Case {
        uint64_t nodes_before, nodes_last;  // nodes_before 0: only one search so far
        int64_t ms_last, expected;
    };
    const Case cases[] = {
        {0, 5000, 100, 250},    // one search: 2.5 times its time
        {0, 5000, 0, 3},        // a search under 1 ms counts as 1 ms
        {1000, 3000, 300, 900}, // the nodes grew 3 times
        {1000, 1100, 300, 450}, // at least 1.5 times
        {1000, 9000, 300, 1200},// at most the budget's factor, 4
    };
    for (const Case& c : cases) {
        test::OwnedEngine engine(nullptr);
        Engine& e = *engine;
        if (c.nodes_before) e.search.deepening[e.search.deepening_count++] = {BUDGET, c.nodes_before, 1, -1, 1};
        e.search.deepening[e.search.deepening_count++] = {4 * BUDGET, c.nodes_last, c.ms_last, -1, 1};
        EXPECT_EQ(next_search_ms(e), c.expected) << c.nodes_before << " " << c.nodes_last << " " << c.ms_last;
    }
}

TEST(Deepening, TheSummaryNamesTheBudgetReached) {
    test::OwnedEngine engine(nullptr);
    Engine& e = *engine;
    e.search.think_ran = 1;
    e.search.root_decision = ROOT_SEARCHED;
    e.search.best_score = 17;
    e.search.best_line[0] = 1;
    e.search.best_line[1] = 9 * 20 + 11;
    e.search.nodes = 480;
    e.search.budget_reached = 8000000;
    EXPECT_EQ(search_summary(e, e.search.best_line[1]), "score 17 line 11,9 nodes 480");
    e.search.deepen = 1;
    EXPECT_EQ(search_summary(e, e.search.best_line[1]), "score 17 line 11,9 nodes 480 budget 8000000");
}

}  // namespace
}  // namespace pentad
