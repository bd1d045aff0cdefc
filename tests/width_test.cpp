// Search width by node budget and the two move-list reorderings.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "common/engine.h"
#include "movegen/width.h"
#include "search/move_order.h"
#include "tests/support.h"

namespace {

using namespace pentad;

TEST(Width, ThresholdsFromTheBase) {
    FixedPlatform platform;
    test::OwnedEngine e(&platform);
    e->search.width_base = 3;
    build_budget_thresholds(*e);
    const int32_t expected[12] = {30, 90, 270, 810, 2430, 7290, 21870, 65610,
                                  196830, 590490, 1771470, 5314410};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(e->search.budget_thresholds[i], expected[i]) << i;

    // A large base stays inside 32 bits instead of wrapping.
    e->search.width_base = 1000;
    build_budget_thresholds(*e);
    EXPECT_EQ(e->search.budget_thresholds[0], 10000);
    EXPECT_EQ(e->search.budget_thresholds[1], 10000000);
    for (int i = 2; i < 12; ++i) EXPECT_EQ(e->search.budget_thresholds[i], 2147483647) << i;
}

TEST(Width, ForBudget) {
    FixedPlatform platform;
    test::OwnedEngine e(&platform);
    e->search.width_base = 3;
    build_budget_thresholds(*e);
    struct Case { int32_t budget, width; };
    const Case cases[] = {
        {-5, 3}, {0, 3}, {29, 3}, {30, 4}, {89, 4}, {90, 4}, {269, 4}, {270, 5},
        {7289, 5}, {7290, 6}, {10204, 6}, {65609, 6}, {65610, 7}, {500000, 7},
        {5314409, 7}, {5314410, 7}, {2147483647, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(width_for_budget(*e, c.budget), c.width) << c.budget;
}

// A move list with room for a few more entries.
struct List {
    int16_t e[16] = {};
    List(std::initializer_list<int> cells) {
        for (int c : cells) e[++e[0]] = static_cast<int16_t>(c);
        e[e[0] + 1] = 777;  // beyond the count: must stay unless the list grows
    }
    std::vector<int> cells() const { return std::vector<int>(e + 1, e + 1 + e[0]); }
};

TEST(MoveList, MoveToFront) {
    struct Case { std::initializer_list<int> before; int cell; std::vector<int> after; };
    const Case cases[] = {
        {{11, 12, 13, 14, 15}, 11, {11, 12, 13, 14, 15}},   // already first
        {{11, 12, 13, 14, 15}, 14, {14, 11, 12, 13, 15}},   // position 4 of five
        {{11, 12, 13, 14, 15}, 15, {15, 11, 12, 13, 14}},   // last
        {{11, 12, 13}, 99, {99, 11, 12, 13}},               // absent: the list grows
        {{}, 99, {99}},                                     // empty list
        {{11, 12, 11, 13}, 11, {11, 12, 11, 13}},           // first occurrence counts
        {{12, 11, 13, 11}, 11, {11, 12, 13, 11}},
    };
    for (const Case& c : cases) {
        List l(c.before);
        const int n = l.e[0];
        move_to_front(l.e, c.cell);
        EXPECT_EQ(l.cells(), c.after) << "cell " << c.cell;
        if (l.e[0] == n) {
            EXPECT_EQ(l.e[n + 1], 777);
        }
    }
}

TEST(MoveList, PromoteMove) {
    struct Case { int position, cell; std::vector<int> after; };
    const Case cases[] = {
        {3, 15, {11, 12, 15, 13, 14}},   // from 5 to 3
        {3, 14, {11, 12, 14, 13, 15}},
        {3, 13, {11, 12, 13, 14, 15}},   // already there
        {3, 12, {11, 12, 13, 14, 15}},   // before the position
        {3, 99, {11, 12, 13, 14, 15}},   // absent
        {2, 15, {11, 15, 12, 13, 14}},
        {5, 15, {11, 12, 13, 14, 15}},
        {6, 15, {11, 12, 13, 14, 15}},   // position beyond the list
        {1, 13, {13, 11, 12, 14, 15}},
    };
    for (const Case& c : cases) {
        List l({11, 12, 13, 14, 15});
        promote_move(l.e, c.position, c.cell);
        EXPECT_EQ(l.cells(), c.after) << "position " << c.position << " cell " << c.cell;
        EXPECT_EQ(l.e[6], 777);
    }
}

}  // namespace
