// The defence sets against the opponent's threat cells: the cells each detector lists, in
// order and with repeats, the false results of the confirming detectors, and the board
// left as it was. X is the defender (side to move) unless stated.
#include <gtest/gtest.h>

#include "board/trial.h"
#include "tests/support.h"
#include "tests/threats_support.h"
#include "threats/defences.h"

namespace {

using namespace pentad;
using namespace pentad::test;

struct DefenceList {
    int16_t e[CELLS + 1] = {0};
    Cells cells() const { return list_cells(e); }
};

TEST(DefendStraightFour, TheCellAndBothEnds) {
    for (int defender : {SIDE_X, SIDE_O}) {
        SCOPED_TRACE(defender);
        TestEngine t;
        t.put(defender ^ 3, {{5, 5}, {6, 5}, {7, 5}});
        DefenceList l;
        const BoardSnapshot before(t.e);
        if (defender == SIDE_X) defend_straight_four<SIDE_X>(t.e, cell_at(8, 5), l.e);
        else defend_straight_four<SIDE_O>(t.e, cell_at(8, 5), l.e);
        EXPECT_EQ(l.cells(), (Cells{{8, 5}, {4, 5}, {9, 5}}));
        EXPECT_TRUE(before.same_as(t.e));
    }
}

TEST(DefendDoubleFour, FivePointsThenTheCell) {
    struct Case {
        const char* name;
        Cells attacker, defender;
        std::pair<int, int> a;
        Cells expected;
    };
    const Case cases[] = {
        // a row four and a column four; the column ranks first on equal classes
        {"two lines", {{5, 5}, {6, 5}, {7, 5}, {8, 6}, {8, 7}, {8, 8}}, {{4, 5}, {8, 9}}, {8, 5},
         {{8, 4}, {9, 5}, {8, 5}}},
        // S.SS+.S.. in row 10: both five points of the one line
        {"one line", {{6, 10}, {8, 10}, {9, 10}, {12, 10}}, {}, {10, 10}, {{7, 10}, {11, 10}, {10, 10}}},
        // the same with a column four as the second line
        {"one line and a second four", {{6, 10}, {8, 10}, {9, 10}, {12, 10}, {10, 11}, {10, 12}, {10, 13}},
         {{10, 14}}, {10, 10}, {{7, 10}, {11, 10}, {10, 9}, {10, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        for (auto [x, y] : c.attacker) t.put(SIDE_O, {{x, y}});
        for (auto [x, y] : c.defender) t.put(SIDE_X, {{x, y}});
        DefenceList l;
        const BoardSnapshot before(t.e);
        defend_double_four<SIDE_X>(t.e, cell_at(c.a.first, c.a.second), l.e);
        EXPECT_EQ(l.cells(), c.expected);
        EXPECT_TRUE(before.same_as(t.e));
    }
}

// O: row four (4..6,10) blocked by X (3,10) and column open three (7,11),(7,12) at
// a = (7,10).
void o_four_three(TestEngine& t) {
    t.o({{4, 10}, {5, 10}, {6, 10}, {7, 11}, {7, 12}});
    t.x({{3, 10}});
}

TEST(DefendFourThree, WorkedPosition) {
    TestEngine t;
    o_four_three(t);
    const int a = cell_at(7, 10);
    LineRanking r = rank_lines<SIDE_O>(t.e, a);
    EXPECT_EQ(r.ranked_class[0], 29);
    EXPECT_EQ(r.ranked_class[1], 34);
    EXPECT_EQ(r.ranked_class[2], 78);
    DefenceList l;
    const BoardSnapshot before(t.e);
    EXPECT_TRUE(defend_four_three<SIDE_X>(t.e, a, l.e));
    EXPECT_EQ(l.cells(), (Cells{{8, 10}, {7, 9}, {7, 13}, {7, 10}}));
    EXPECT_TRUE(before.same_as(t.e));
}

TEST(DefendFourThree, CounterCellsAtTheFivePointComeFirst) {
    TestEngine t;
    o_four_three(t);
    t.x({{9, 9}, {10, 8}});  // X's block at (8,10) makes a three on the anti-diagonal
    DefenceList l;
    EXPECT_TRUE(defend_four_three<SIDE_X>(t.e, cell_at(7, 10), l.e));
    EXPECT_EQ(l.cells(), (Cells{{11, 7}, {12, 6}, {8, 10}, {7, 9}, {7, 13}, {7, 10}}));
}

TEST(DefendFourThree, SecondOpenThreeLeavesOutTheThreesCells) {
    TestEngine t;
    o_four_three(t);
    t.o({{8, 11}, {9, 12}});  // a second open three on the diagonal
    t.x({{9, 9}, {10, 8}});
    DefenceList l;
    EXPECT_TRUE(defend_four_three<SIDE_X>(t.e, cell_at(7, 10), l.e));
    EXPECT_EQ(l.cells(), (Cells{{11, 7}, {12, 6}, {8, 10}, {7, 10}}));
}

TEST(DefendFourThree, BlockMakingAFourIsNoThreat) {
    TestEngine t;
    o_four_three(t);
    t.x({{8, 11}, {8, 12}, {8, 13}});
    t.o({{8, 14}});
    DefenceList l;
    const BoardSnapshot before(t.e);
    EXPECT_FALSE(defend_four_three<SIDE_X>(t.e, cell_at(7, 10), l.e));
    EXPECT_TRUE(before.same_as(t.e));
}

TEST(DefendFourThree, OpenThreeOtherThanPlainListsEveryFourCell) {
    TestEngine t;
    // O: row four at a = (7,10) and the split three (7,11),(7,13) in the column: seen from
    // a the window ....+S.S. (class 36), whose four cells are -1, +2 and +4
    t.o({{4, 10}, {5, 10}, {6, 10}, {7, 11}, {7, 13}});
    t.x({{3, 10}});
    const int a = cell_at(7, 10);
    LineRanking r = rank_lines<SIDE_O>(t.e, a);
    ASSERT_EQ(r.ranked_class[1], 36);
    DefenceList l;
    EXPECT_TRUE(defend_four_three<SIDE_X>(t.e, a, l.e));
    EXPECT_EQ(l.cells(), (Cells{{8, 10}, {7, 9}, {7, 12}, {7, 14}, {7, 10}}));
}

// O (the attacker) as in the combination positions; X defends.
TEST(DefendComboViaThree, CellsAroundTheFollowUpThenTheFirstStep) {
    TestEngine t;
    t.o({{4, 10}, {5, 10}, {6, 10}, {7, 11}, {7, 12}, {5, 6}, {6, 7}});
    t.x({{3, 10}, {7, 13}});
    DefenceList l;
    const BoardSnapshot before(t.e);
    EXPECT_TRUE(defend_combo_via_three<SIDE_X>(t.e, cell_at(7, 10), l.e));
    // h; no counter cells of X at h; O's column four and diagonal three at f (key points);
    // f; a; e; no counter cells at e
    EXPECT_EQ(l.cells(), (Cells{{7, 9}, {7, 9}, {4, 5}, {8, 9}, {7, 8}, {7, 10}, {8, 10}}));
    EXPECT_TRUE(before.same_as(t.e));
}

TEST(DefendComboViaThree, HComesBeforeTheCounterCellsAtH) {
    TestEngine t;
    t.o({{4, 10}, {5, 10}, {6, 10}, {7, 11}, {7, 12}, {5, 6}, {6, 7}});
    t.x({{3, 10}, {7, 13}, {9, 11}});  // with X's trial stone on e, X at h makes an open three
    DefenceList l;
    EXPECT_TRUE(defend_combo_via_three<SIDE_X>(t.e, cell_at(7, 10), l.e));
    EXPECT_EQ(l.cells(), (Cells{{7, 9}, {6, 8}, {10, 12}, {5, 7}, {11, 13}, {7, 9}, {4, 5}, {8, 9},
                                {7, 8}, {7, 10}, {8, 10}}));
}

TEST(DefendComboViaThree, FailedTestIsNoThreat) {
    TestEngine t;
    t.o({{4, 10}, {5, 10}, {6, 10}, {7, 11}, {7, 12}, {5, 6}, {6, 7}});
    t.x({{3, 10}, {7, 13}, {8, 11}, {8, 12}, {8, 13}});
    t.o({{8, 14}});  // X's block at (8,10) makes a four
    DefenceList l;
    const BoardSnapshot before(t.e);
    EXPECT_FALSE(defend_combo_via_three<SIDE_X>(t.e, cell_at(7, 10), l.e));
    EXPECT_TRUE(before.same_as(t.e));
}

TEST(DefendComboViaTwo, CounterCellsAtHThenHThenTheSecondLine) {
    TestEngine t;
    t.o({{4, 10}, {5, 10}, {6, 10}, {7, 11}, {10, 9}, {11, 9}, {12, 9}});
    t.x({{3, 10}, {13, 9}});
    DefenceList l;
    const BoardSnapshot before(t.e);
    EXPECT_TRUE(defend_combo_via_two<SIDE_X>(t.e, cell_at(8, 10), l.e));
    // no counter cells at h; h; the key points of O's anti-diagonal three at f; f; a; e
    EXPECT_EQ(l.cells(), (Cells{{8, 9}, {10, 8}, {6, 12}, {9, 9}, {8, 10}, {7, 10}}));
    EXPECT_TRUE(before.same_as(t.e));
}

TEST(DefendComboViaTwo, CounterCellsAtETakenWithoutTheTrialStones) {
    TestEngine t;
    t.o({{4, 10}, {5, 10}, {6, 10}, {7, 11}, {10, 9}, {11, 9}, {12, 9}});
    t.x({{3, 10}, {13, 9}, {8, 11}, {9, 12}});  // X's stone on e would make an open three
    DefenceList l;
    EXPECT_TRUE(defend_combo_via_two<SIDE_X>(t.e, cell_at(8, 10), l.e));
    EXPECT_EQ(l.cells(), (Cells{{8, 9}, {10, 8}, {6, 12}, {9, 9}, {8, 10}, {7, 10},
                                {6, 9}, {10, 13}, {5, 8}, {11, 14}}));
}

}  // namespace
