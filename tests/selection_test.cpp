// Tests of the candidate selection and the leaf evaluation on set-up marks: the order
// and cut of the take loop, the bonuses of the inner-node selection, the fallback marks
// and the static leaf value with its path term.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "movegen/selection.h"
#include "tests/support.h"

namespace pentad {
namespace {

using test::TestEngine;

// An engine whose cell scores are all 0 (the sentinel slot kept), so that the marks set
// by a test are the final marks; a request with its own move storage.
struct SelectionFixture : ::testing::Test {
    TestEngine t;
    Engine& e = t.e;
    int16_t moves[MOVE_LIST_CAPACITY + 1] = {};
    int16_t path_counts[3] = {0, 0, 0};
    GenRequest req{};

    SelectionFixture() {
        std::memset(e.pos.score_x, 0, CELLS * sizeof(int16_t));
        std::memset(e.pos.score_o, 0, CELLS * sizeof(int16_t));
        std::memset(e.gen.cell_mark, 0, sizeof e.gen.cell_mark);
        std::memset(e.gen.defence_mark, 0, sizeof e.gen.defence_mark);
        for (auto& l : e.gen.threat_lists) l[0] = 0;
        e.gen.excluded_cells[0] = 0;
        e.search.root_side = SIDE_X;
        req.moves = moves;
        req.path_counts = path_counts;
        req.width = 10;
    }
    void set_list(int list, std::initializer_list<int> cells) {
        auto& l = e.gen.threat_lists[list];
        l[0] = 0;
        for (int c : cells) l[++l[0]] = static_cast<int16_t>(c);
    }
    std::vector<int> taken() const { return std::vector<int>(moves + 1, moves + 1 + moves[0]); }
};

TEST_F(SelectionFixture, TakesMarksAboveThresholdBestFirstLowerCellOnTies) {
    e.gen.cell_mark[7] = 100;
    e.gen.cell_mark[3] = 100;
    e.gen.cell_mark[5] = 80;
    e.gen.cell_mark[9] = 23;
    e.gen.cell_mark[11] = 22;
    select_moves<SIDE_X>(e, req);
    EXPECT_EQ(taken(), (std::vector<int>{3, 7, 5, 9}));
    EXPECT_EQ(e.gen.cell_mark[11], 22) << "a mark of exactly the threshold is never taken";
    for (int c : {3, 5, 7, 9}) EXPECT_EQ(e.gen.cell_mark[c], 0) << c;
}

TEST_F(SelectionFixture, CutsAtWidthAndLeavesTheRestMarked) {
    const std::pair<int, int16_t> marks[] = {{40, 50}, {41, 90}, {42, 70}, {43, 30}, {44, 80}, {45, 60}};
    for (auto [c, m] : marks) e.gen.cell_mark[c] = m;
    req.width = 4;
    select_moves<SIDE_X>(e, req);
    EXPECT_EQ(taken(), (std::vector<int>{41, 44, 42, 45}));
    EXPECT_EQ(e.gen.cell_mark[40], 50);
    EXPECT_EQ(e.gen.cell_mark[43], 30);
}

TEST_F(SelectionFixture, RepeatsThePickUntilASlotStaysEmpty) {
    // Eleven candidates need three picks of four; the width is not the limit.
    std::vector<int> expected;
    for (int i = 0; i < 11; ++i) {
        e.gen.cell_mark[100 + 7 * i] = static_cast<int16_t>(500 - 10 * i);
        expected.push_back(100 + 7 * i);
    }
    req.width = 32;
    select_moves<SIDE_X>(e, req);
    EXPECT_EQ(taken(), expected);

    // Exactly eight candidates: the third pick finds nothing.
    std::memset(e.gen.cell_mark, 0, sizeof e.gen.cell_mark);
    moves[0] = 0;
    for (int i = 0; i < 8; ++i) e.gen.cell_mark[300 + i] = 40;
    select_moves<SIDE_X>(e, req);
    EXPECT_EQ(taken(), (std::vector<int>{300, 301, 302, 303, 304, 305, 306, 307}));
}

TEST_F(SelectionFixture, AddsTheOwnScoreOfMarkedCellsOnly) {
    e.gen.cell_mark[60] = 10;
    e.pos.score_x[60] = 20;  // 30 > 22: taken
    e.pos.score_o[60] = 500;
    e.pos.score_x[61] = 900;  // unmarked: stays out
    e.gen.cell_mark[62] = 10;
    e.pos.score_o[62] = 900;  // only the opponent's score is high: 10, not taken
    select_moves<SIDE_X>(e, req);
    EXPECT_EQ(taken(), (std::vector<int>{60}));
    EXPECT_EQ(e.gen.cell_mark[61], 0);
    EXPECT_EQ(e.gen.cell_mark[62], 10);

    moves[0] = 0;
    e.gen.cell_mark[62] = 10;
    select_moves<SIDE_O>(e, req);
    EXPECT_EQ(taken(), (std::vector<int>{62}));
}

TEST_F(SelectionFixture, BonusesForOpponentDoubleThreesAndOwnFoursOfClass24) {
    const int a = 20, b = 21, c = 22, d = 23, f = 24, w = 25;
    set_list(OWN_FOUR, {a, b, c});
    e.gen.primary_class_x[a] = 24;
    e.gen.primary_class_x[b] = 26;
    e.gen.primary_class_x[c] = 24;
    e.gen.primary_class_o[b] = 24;  // the other side's class is not read
    set_list(OPP_DOUBLE_THREE, {d, f, w});
    e.gen.cell_mark[a] = 30;  // + 120
    e.gen.cell_mark[b] = 30;  // class 26: no bonus
    // c and f are unmarked: no bonus, never taken
    e.gen.cell_mark[d] = 30;     // + 140
    e.gen.cell_mark[w] = 32700;  // + 140 wraps below zero: not taken
    select_moves<SIDE_X>(e, req);
    EXPECT_EQ(taken(), (std::vector<int>{d, a, b}));
    EXPECT_EQ(e.gen.cell_mark[c], 0);
    EXPECT_EQ(e.gen.cell_mark[f], 0);
    EXPECT_EQ(e.gen.cell_mark[w], static_cast<int16_t>(32700 + 140 - 65536));
}

TEST_F(SelectionFixture, OwnFourBonusReadsThePrimaryClassOfTheSideToMove) {
    set_list(OWN_FOUR, {30});
    e.gen.primary_class_x[30] = 26;
    e.gen.primary_class_o[30] = 24;
    e.gen.cell_mark[30] = 1;
    select_moves<SIDE_O>(e, req);
    EXPECT_EQ(taken(), (std::vector<int>{30}));  // 1 + 120
}

TEST_F(SelectionFixture, FallbackMarksListsAndExaminedCells) {
    // OWN_DOUBLE_THREE is read by no neighbourhood detector, and the lists of fours and
    // open threes are empty, so the fallback marks come from mark_list and the examined
    // cells only.
    for (int side : {SIDE_X, SIDE_O}) {
        std::memset(e.gen.cell_mark, 0, sizeof e.gen.cell_mark);
        set_list(OWN_DOUBLE_THREE, {50, 51, 52});
        e.gen.cell_mark[51] = 40;
        e.gen.excluded_cells[0] = 3;
        e.gen.excluded_cells[1] = 52;
        e.gen.excluded_cells[2] = 51;
        e.gen.excluded_cells[3] = 70;
        if (side == SIDE_X) mark_fallback<SIDE_X>(e);
        else mark_fallback<SIDE_O>(e);
        EXPECT_EQ(e.gen.cell_mark[50], 1);
        EXPECT_EQ(e.gen.cell_mark[51], 41);
        EXPECT_EQ(e.gen.cell_mark[52], 2);
        EXPECT_EQ(e.gen.cell_mark[70], 1);
    }
}

// The leaf example: one cell taken with final mark 500, defence share 50, opponent
// score 100; OWN_FOUR and OPP_FOUR hold 1 and 2 cells.
struct LeafFixture : SelectionFixture {
    static constexpr int CELL = 210;
    template <int S> void run() {
        set_list(OWN_FOUR, {5});
        set_list(OPP_FOUR, {6, 7});
        opp_scores<S>(e.pos)[CELL] = 100;
        e.gen.cell_mark[CELL] = 400;  // + own score 0 + opponent score 100 = 500
        e.gen.defence_mark[CELL] = 50;
        select_leaf_moves<S>(e, req);
    }
};

TEST_F(LeafFixture, StaticValueFromTheTakenCells) {
    run<SIDE_X>();
    EXPECT_EQ(taken(), (std::vector<int>{CELL}));
    // own = -40 + (500 - 100 - 100) = 260, opp = -80 + 100 = 20
    EXPECT_EQ(e.gen.leaf_eval, 240);
    EXPECT_EQ(e.gen.cell_mark[CELL], 0);
}

TEST_F(LeafFixture, PathTermOfTheRootSide) {
    struct Case {
        int root_side, to_move;
        int16_t counts[3];
        int expected;
    };
    const Case cases[] = {
        {SIDE_X, SIDE_X, {0, 2, 5}, 240 - 610},
        {SIDE_X, SIDE_O, {0, 2, 5}, 240 + 610},
        {SIDE_O, SIDE_O, {7, 5, 2}, 240 - 610},
        {SIDE_O, SIDE_X, {7, 5, 2}, 240 + 610},
    };
    for (const Case& k : cases) {
        std::memset(e.gen.cell_mark, 0, sizeof e.gen.cell_mark);
        std::memset(e.pos.score_x, 0, CELLS * sizeof(int16_t));
        std::memset(e.pos.score_o, 0, CELLS * sizeof(int16_t));
        moves[0] = 0;
        e.search.root_side = k.root_side;
        std::memcpy(path_counts, k.counts, sizeof path_counts);
        if (k.to_move == SIDE_X) run<SIDE_X>();
        else run<SIDE_O>();
        EXPECT_EQ(e.gen.leaf_eval, k.expected) << "root " << k.root_side << " to move " << k.to_move;
    }
}

TEST_F(SelectionFixture, LeafSelectionAddsBothScoresAndNoBonuses) {
    set_list(OPP_DOUBLE_THREE, {90});
    set_list(OWN_FOUR, {91});
    e.gen.primary_class_x[91] = 24;
    e.gen.cell_mark[90] = 5;
    e.gen.cell_mark[91] = 5;
    e.gen.cell_mark[92] = 5;
    e.pos.score_x[92] = 10;
    e.pos.score_o[92] = 10;  // 25: taken only with both scores
    select_leaf_moves<SIDE_X>(e, req);
    EXPECT_EQ(taken(), (std::vector<int>{92}));
    // own = -40 + (25 - 0 - 10), opp = 10
    EXPECT_EQ(e.gen.leaf_eval, -40 + 15 - 10);
}

TEST_F(SelectionFixture, LeafValueOfAnEmptySelection) {
    set_list(OWN_FOUR, {1, 2, 3});
    set_list(OPP_FOUR, {4});
    select_leaf_moves<SIDE_O>(e, req);
    EXPECT_EQ(moves[0], 0);
    EXPECT_EQ(e.gen.leaf_eval, -120 + 40);
}

}  // namespace
}  // namespace pentad
