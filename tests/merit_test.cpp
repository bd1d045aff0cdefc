// Neighbourhood merit: weights by level, the level limits, the linked weight and the
// damping near an own four's five point, the X-only differences, and the limit of the near
// key points to three cells.
#include <gtest/gtest.h>

#include <map>

#include "board/trial.h"
#include "tests/support.h"
#include "tests/threats_support.h"
#include "threats/merit.h"

namespace {

using namespace pentad;
using namespace pentad::test;

using Marks = std::map<std::pair<int, int>, int>;

// Every nonzero entry of a mark array.
Marks nonzero(const int16_t* marks) {
    Marks m;
    for (int c = 0; c < CELLS; ++c)
        if (marks[c] != 0) m[xy(c)] = marks[c];
    return m;
}

void premark(Engine& e, const Marks& marks) {
    for (auto [cell, v] : marks) e.gen.cell_mark[cell_at(cell.first, cell.second)] = static_cast<int16_t>(v);
}

template <int S> void own_fours(Engine& e, int n) { mark_own_fours<S>(e, n); }
template <int S> void opp_fours(Engine& e, int n) { mark_opponent_fours<S>(e, n); }

void run_own_fours(Engine& e, int side, int n) {
    if (side == SIDE_X) own_fours<SIDE_X>(e, n); else own_fours<SIDE_O>(e, n);
}
void run_opp_fours(Engine& e, int side, int n) {
    if (side == SIDE_X) opp_fours<SIDE_X>(e, n); else opp_fours<SIDE_O>(e, n);
}

// Own four at a = (8,9): row (5..7,9) blocked at (4,9), five point (9,9); the other three
// lines through a are open ones (level 7, weight 117, key points one to three cells away).
void own_four_position(TestEngine& t, int side) {
    t.put(side, {{5, 9}, {6, 9}, {7, 9}});
    t.put(side ^ 3, {{4, 9}});
    set_list(t.e, 10, {{8, 9}});
}

TEST(MarkOwnFours, LinkedWeightAndDampingAroundAnOpenOne) {
    for (int side : {SIDE_X, SIDE_O}) {
        SCOPED_TRACE(side);
        TestEngine t;
        own_four_position(t, side);
        premark(t.e, {{{8, 8}, 1}});  // a bare candidate one cell behind a on the column
        const BoardSnapshot before(t.e);
        run_own_fours(t.e, side, 7);
        const Marks expected = {
            // diagonal: 117, less 39 at (9,10), one cell from the five point on its column
            {{7, 8}, 117}, {{6, 7}, 117}, {{5, 6}, 117}, {{9, 10}, 78}, {{10, 11}, 117}, {{11, 12}, 117},
            // column: the points behind get the linked weight 148 and are never damped;
            // the points ahead get 117, damped at (8,10) (anti-diagonal neighbour of (9,9))
            {{8, 8}, 149}, {{8, 7}, 148}, {{8, 6}, 148}, {{8, 10}, 78}, {{8, 11}, 117}, {{8, 12}, 117},
            // anti-diagonal: damped at (9,8), below the five point
            {{9, 8}, 78}, {{10, 7}, 117}, {{11, 6}, 117}, {{7, 10}, 117}, {{6, 11}, 117}, {{5, 12}, 117},
            {{8, 9}, 1},  // the four cell: a candidate; no level-5 line, so no half of best
        };
        EXPECT_EQ(nonzero(t.e.gen.cell_mark), expected);
        EXPECT_TRUE(nonzero(t.e.gen.defence_mark).empty());
        EXPECT_TRUE(before.same_as(t.e));
    }
}

TEST(MarkOwnFours, LinkedWeightOnATwo) {
    TestEngine t;
    own_four_position(t, SIDE_X);
    t.x({{8, 8}});
    t.o({{8, 10}});  // the column through a is ...S+B... (a two): near key points (8,7), (8,6)
    premark(t.e, {{{8, 7}, 1}});
    mark_own_fours<SIDE_X>(t.e, 7);
    EXPECT_EQ(t.e.gen.cell_mark[cell_at(8, 7)], 1 + 148);
    EXPECT_EQ(t.e.gen.cell_mark[cell_at(8, 6)], 148);  // instead of 131
}

// Own four at a = (8,9) with a three in its column: (8,10),(8,11) blocked at (8,12), whose
// four cells (8,8) and (8,7) are its near key points (level 4).
TEST(MarkOwnFours, ThreesCountOnlyForO) {
    struct Case {
        int side, limit;
        Marks pre;
        int m88, m87, ma;
    };
    const Case cases[] = {
        {SIDE_X, 7, {}, 0, 0, 1},  // X ignores the level-4 line
        {SIDE_O, 7, {}, 203, 203, 1 + 203 / 2},
        {SIDE_X, 3, {{{8, 8}, 4}}, 4, 0, 1},
        {SIDE_O, 3, {{{8, 8}, 4}}, 207, 0, 1 + 207 / 2},  // limit 3: only marked points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " limit " << c.limit);
        TestEngine t;
        own_four_position(t, c.side);
        t.put(c.side, {{8, 10}, {8, 11}});
        t.put(c.side ^ 3, {{8, 12}});
        premark(t.e, c.pre);
        run_own_fours(t.e, c.side, c.limit);
        EXPECT_EQ(t.e.gen.cell_mark[cell_at(8, 8)], c.m88);
        EXPECT_EQ(t.e.gen.cell_mark[cell_at(8, 7)], c.m87);
        EXPECT_EQ(t.e.gen.cell_mark[cell_at(8, 9)], c.ma);
    }
}

TEST(MarkOwnFours, LimitThreeOnXOnlyRaisesMarkedCells) {
    TestEngine t;
    own_four_position(t, SIDE_X);
    premark(t.e, {{{9, 10}, 1}, {{7, 10}, 30}, {{8, 9}, 5}});
    run_own_fours(t.e, SIDE_X, 3);
    // (9,10) is a bare candidate ahead on the diagonal: linked weight; (7,10) ahead on
    // the anti-diagonal: plain weight, not damped (no line with the five point (9,9))
    const Marks expected = {{{9, 10}, 149}, {{7, 10}, 147}, {{8, 9}, 5}};
    EXPECT_EQ(nonzero(t.e.gen.cell_mark), expected);
}

// Opponent's four at a = (9,10): row (6..8,10) blocked at (5,10); its other lines are open
// ones (weight 63 - 13 = 50).
TEST(MarkOpponentFours, LevelLimitAndTheXOnlyPoint) {
    struct Case {
        int side, limit;
        int ma;
        bool creates;
    };
    const Case cases[] = {
        {SIDE_X, 2, 1, false},
        {SIDE_O, 2, 0, false},
        {SIDE_X, 7, 1, true},
        {SIDE_O, 7, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " limit " << c.limit);
        TestEngine t;
        t.put(c.side ^ 3, {{6, 10}, {7, 10}, {8, 10}});
        t.put(c.side, {{5, 10}});
        set_list(t.e, 12, {{9, 10}});
        premark(t.e, {{{9, 8}, 10}});
        const BoardSnapshot before(t.e);
        run_opp_fours(t.e, c.side, c.limit);

        Marks marks, defence;
        if (c.creates) {
            for (int k = 1; k <= 3; ++k) {
                for (int sgn : {-1, 1}) {
                    marks[{9 + sgn * k, 10 + sgn * k}] = 50;   // diagonal
                    marks[{9, 10 + sgn * k}] = 50;             // column
                    marks[{9 - sgn * k, 10 + sgn * k}] = 50;   // anti-diagonal
                }
            }
            defence = marks;
        }
        marks[{9, 8}] = 60;
        defence[{9, 8}] = 50;
        if (c.ma) marks[{9, 10}] = c.ma;
        EXPECT_EQ(nonzero(t.e.gen.cell_mark), marks);
        EXPECT_EQ(nonzero(t.e.gen.defence_mark), defence);
        EXPECT_TRUE(before.same_as(t.e));
    }
}

TEST(MarkOpponentFours, WeightsByLevel) {
    // an opponent's open three on the column through a (level 3): 500 - 13 = 487 on its
    // straight-four cells, which are created with limit 7
    TestEngine t;
    t.o({{6, 10}, {7, 10}, {8, 10}, {9, 11}, {9, 12}});
    t.x({{5, 10}});
    set_list(t.e, 12, {{9, 10}});
    mark_opponent_fours<SIDE_X>(t.e, 3);
    EXPECT_EQ(t.e.gen.cell_mark[cell_at(9, 9)], 487);
    EXPECT_EQ(t.e.gen.cell_mark[cell_at(9, 13)], 487);
    EXPECT_EQ(t.e.gen.defence_mark[cell_at(9, 9)], 487);
    EXPECT_EQ(t.e.gen.cell_mark[cell_at(10, 11)], 0);  // open ones above the limit create nothing
}

// The opponent's line at a = (10,10) is ...S+B... (a two, level 6): key points four,
// three and two cells behind. The one four cells away is never visited.
TEST(MarkOpponentThrees, OnlyMarkedNearPointsAndNeverDistanceFour) {
    for (int side : {SIDE_X, SIDE_O}) {
        SCOPED_TRACE(side);
        TestEngine t;
        t.put(side ^ 3, {{9, 10}});
        t.put(side, {{11, 10}});
        set_list(t.e, 14, {{10, 10}});
        premark(t.e, {{{6, 10}, 5}, {{7, 10}, 5}, {{8, 10}, 5}, {{10, 8}, 7}});
        const BoardSnapshot before(t.e);
        if (side == SIDE_X) mark_opponent_threes<SIDE_X>(t.e); else mark_opponent_threes<SIDE_O>(t.e);
        // row: weight 13 on the marked points 3 and 2 behind; column (open one): weight 2
        EXPECT_EQ(nonzero(t.e.gen.cell_mark), (Marks{{{6, 10}, 5}, {{7, 10}, 18}, {{8, 10}, 18}, {{10, 8}, 9}}));
        EXPECT_EQ(nonzero(t.e.gen.defence_mark), (Marks{{{7, 10}, 13}, {{8, 10}, 13}, {{10, 8}, 2}}));
        EXPECT_TRUE(before.same_as(t.e));
    }
}

// Own three cell a = (10,10): row ...S+.... (open two, level 5, key points (7,10), (8,10),
// (11,10), (12,10)); column ...S+B... (two, level 6, near key points (10,8), (10,7)); the
// diagonals are open ones (level 7).
TEST(MarkOwnThrees, XAndOAreDifferent) {
    for (int side : {SIDE_X, SIDE_O}) {
        SCOPED_TRACE(side);
        TestEngine t;
        t.put(side, {{9, 10}, {10, 9}});
        t.put(side ^ 3, {{10, 11}});
        set_list(t.e, 13, {{10, 10}});
        premark(t.e, {{{8, 10}, 20}, {{11, 10}, 30}, {{10, 8}, 50}});
        if (side == SIDE_X) mark_own_threes<SIDE_X>(t.e); else mark_own_threes<SIDE_O>(t.e);
        Marks expected;
        if (side == SIDE_X) {
            // the open two only measures its marked points (best 30); the two and the open
            // ones add their weight to marked points and make the unmarked ones candidates
            expected = {{{8, 10}, 20}, {{11, 10}, 30}, {{10, 8}, 50 + 26}, {{10, 7}, 1}};
            for (int k = 1; k <= 3; ++k)
                for (int sgn : {-1, 1}) {
                    expected[{10 + sgn * k, 10 + sgn * k}] = 1;
                    expected[{10 - sgn * k, 10 + sgn * k}] = 1;
                }
            expected[{10, 10}] = 1 + 30 / 2;
        } else {
            // every taken line raises only the marked points; the open two's raised points
            // count for best (156)
            expected = {{{8, 10}, 20 + 126}, {{11, 10}, 30 + 126}, {{10, 8}, 50 + 26}};
            expected[{10, 10}] = 1 + 156 / 2;
        }
        EXPECT_EQ(nonzero(t.e.gen.cell_mark), expected);
    }
}

TEST(MarkArithmetic, MarksWrapAroundIn16Bits) {
    TestEngine t;
    t.o({{9, 10}});
    t.x({{11, 10}});
    set_list(t.e, 14, {{10, 10}});
    premark(t.e, {{{8, 10}, 32760}});
    mark_opponent_threes<SIDE_X>(t.e);
    EXPECT_EQ(t.e.gen.cell_mark[cell_at(8, 10)], static_cast<int16_t>(32760 + 13 - 65536));
}

TEST(MeritDetectors, EmptyListsChangeNothing) {
    TestEngine t;
    t.x({{9, 9}, {10, 10}});
    mark_own_fours<SIDE_X>(t.e, 7);
    mark_own_threes<SIDE_O>(t.e);
    mark_opponent_fours<SIDE_X>(t.e, 7);
    mark_opponent_threes<SIDE_O>(t.e);
    EXPECT_TRUE(nonzero(t.e.gen.cell_mark).empty());
    EXPECT_TRUE(nonzero(t.e.gen.defence_mark).empty());
}

}  // namespace
