// The winning-combination detectors: four-three confirmation with its marks, the two-step
// tests via a three and via an open two (both searches of the three test, the counter-four
// exception), the list detectors' results, and the board left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "board/trial.h"
#include "tests/support.h"
#include "tests/threats_support.h"
#include "threats/combos.h"
#include "threats/defences.h"
#include "threats/merit.h"

namespace {

using namespace pentad;
using namespace pentad::test;

int16_t mark(const Engine& e, int x, int y) { return e.gen.cell_mark[cell_at(x, y)]; }

// X: row four (4..6,10)+a blocked by O (3,10), column three (7,11),(7,12) at a = (7,10).
void four_three_position(TestEngine& t) {
    t.x({{4, 10}, {5, 10}, {6, 10}, {7, 11}, {7, 12}});
    t.o({{3, 10}});
}

TEST(ConfirmFourThree, BlockWithoutFourConfirms) {
    TestEngine t;
    Engine& e = t.e;
    four_three_position(t);
    const int a = cell_at(7, 10);
    LineRanking r = rank_lines<SIDE_X>(e, a);
    EXPECT_EQ(r.ranked_class[0], 29);
    EXPECT_EQ(r.ranked_class[1], 34);
    r = rank_lines<SIDE_O>(e, cell_at(8, 10));
    EXPECT_EQ(r.ranked_class[0], 78);

    int16_t moves[64] = {5, 0};
    const BoardSnapshot before(e);
    EXPECT_TRUE(confirm_four_three<SIDE_X>(e, a, moves));
    EXPECT_EQ(moves[0], 5);  // the count is left alone
    EXPECT_EQ(moves[1], a);
    EXPECT_TRUE(before.same_as(e));
    for (int c = 0; c < CELLS; ++c) EXPECT_EQ(e.gen.cell_mark[c], 0) << c;
}

TEST(ConfirmFourThree, BlockMakingAFourMarksItsFivePoint) {
    TestEngine t;
    Engine& e = t.e;
    four_three_position(t);
    t.o({{8, 11}, {8, 12}, {8, 13}});
    t.x({{8, 14}});
    const int a = cell_at(7, 10);
    LineRanking r = rank_lines<SIDE_O>(e, cell_at(8, 10));
    EXPECT_EQ(r.ranked_class[0], 29);

    int16_t moves[64] = {0};
    e.gen.cell_mark[cell_at(8, 9)] = 10;
    const BoardSnapshot before(e);
    EXPECT_FALSE(confirm_four_three<SIDE_X>(e, a, moves));
    EXPECT_EQ(moves[1], a);
    EXPECT_EQ(mark(e, 8, 9), 10 + 185);
    EXPECT_EQ(mark(e, 7, 10), 1);
    EXPECT_TRUE(before.same_as(e));
}

TEST(ConfirmFourThree, BlockMakingAStraightFourAddsOnlyTheOne) {
    TestEngine t;
    Engine& e = t.e;
    four_three_position(t);
    t.o({{8, 11}, {8, 12}, {8, 13}});  // O's block at (8,10) makes an open four
    int16_t moves[64] = {0};
    EXPECT_FALSE(confirm_four_three<SIDE_X>(e, cell_at(7, 10), moves));
    for (int c = 0; c < CELLS; ++c) EXPECT_EQ(e.gen.cell_mark[c], c == cell_at(7, 10) ? 1 : 0) << c;
}

TEST(ConfirmFourThree, MirroredForO) {
    TestEngine t;
    Engine& e = t.e;
    t.o({{4, 10}, {5, 10}, {6, 10}, {7, 11}, {7, 12}});
    t.x({{3, 10}, {8, 11}, {8, 12}, {8, 13}});
    t.o({{8, 14}});
    // X's block at (8,10) makes a four with five point (8,9)
    int16_t moves[64] = {0};
    EXPECT_FALSE(confirm_four_three<SIDE_O>(e, cell_at(7, 10), moves));
    EXPECT_EQ(mark(e, 8, 9), 185);
    EXPECT_EQ(mark(e, 7, 10), 1);
}

// X: row four at a = (7,10), column three (7,11),(7,12) blocked by O (7,13), and the
// diagonal (5,6),(6,7) that makes (7,8) an open three.
void combo_three_position(TestEngine& t, int attacker) {
    const int defender = attacker ^ 3;
    t.put(attacker, {{4, 10}, {5, 10}, {6, 10}, {7, 11}, {7, 12}, {5, 6}, {6, 7}});
    t.put(defender, {{3, 10}, {7, 13}});
}

TEST(ComboViaThree, SearchBTakesFirstQualifyingFourCell) {
    TestEngine t;
    Engine& e = t.e;
    combo_three_position(t, SIDE_X);
    const int a = cell_at(7, 10);
    LineRanking r = rank_lines<SIDE_X>(e, a);
    EXPECT_EQ(r.ranked_class[0], 29);
    EXPECT_EQ(r.ranked_class[1], 49);

    const BoardSnapshot before(e);
    ComboCells found{};
    ASSERT_TRUE(test_combo_via_three<SIDE_X>(e, a, found));
    EXPECT_EQ(xy(found.e), std::make_pair(8, 10));
    EXPECT_EQ(xy(found.f), std::make_pair(7, 8));
    EXPECT_EQ(xy(found.h), std::make_pair(7, 9));
    EXPECT_EQ(found.dir_s, 2);   // column
    EXPECT_EQ(found.dir_f2, 1);  // the diagonal open three at f
    // the trial stones stand: X on a, O on e
    EXPECT_EQ(e.pos.board[a], SIDE_X);
    EXPECT_EQ(e.pos.board[found.e], SIDE_O);
    r = rank_lines<SIDE_X>(e, found.f);
    EXPECT_EQ(r.ranked_class[0], 28);
    EXPECT_EQ(r.ranked_class[1], 34);
    r = rank_lines<SIDE_O>(e, found.h);
    EXPECT_EQ(r.ranked_class[0], 56);
    take_trial_stone<SIDE_O>(e, found.e);
    take_trial_stone<SIDE_X>(e, a);
    EXPECT_TRUE(before.same_as(e));

    set_list(e, OWN_COMBO_VIA_THREE, {{12, 3}, {7, 10}});  // a first cell that fails
    int16_t moves[64] = {0};
    EXPECT_TRUE(combo_via_three<SIDE_X>(e, moves));
    EXPECT_EQ(list_cells(moves), (Cells{{7, 10}, {8, 10}, {7, 8}}));
    EXPECT_TRUE(before.same_as(e));
}

TEST(ComboViaThree, MirroredForO) {
    TestEngine t;
    Engine& e = t.e;
    combo_three_position(t, SIDE_O);
    set_list(e, OWN_COMBO_VIA_THREE, {{7, 10}});
    int16_t moves[64] = {0};
    const BoardSnapshot before(e);
    EXPECT_TRUE(combo_via_three<SIDE_O>(e, moves));
    EXPECT_EQ(list_cells(moves), (Cells{{7, 10}, {8, 10}, {7, 8}}));
    EXPECT_TRUE(before.same_as(e));
}

// X: S.SS+ in row 10 around a = (10,10) (class 24, five point (7,10), second-four cells
// (11,10) then (12,10)); each second-four cell gets an open three in its column.
TEST(ComboViaThree, SearchAKeepsTheLaterSecondFourCell) {
    TestEngine t;
    Engine& e = t.e;
    t.x({{6, 10}, {8, 10}, {9, 10}, {11, 8}, {11, 9}, {12, 11}, {12, 12}});
    const int a = cell_at(10, 10);
    LineRanking r = rank_lines<SIDE_X>(e, a);
    EXPECT_EQ(r.ranked_class[0], 24);
    EXPECT_EQ(r.ranked_dir[0], 0);

    const BoardSnapshot before(e);
    ComboCells found{};
    ASSERT_TRUE(test_combo_via_three<SIDE_X>(e, a, found));
    EXPECT_EQ(xy(found.e), std::make_pair(7, 10));
    EXPECT_EQ(xy(found.f), std::make_pair(12, 10));
    EXPECT_EQ(xy(found.h), std::make_pair(11, 10));
    EXPECT_EQ(found.dir_s, 0);
    EXPECT_EQ(found.dir_f2, 2);
    take_trial_stone<SIDE_O>(e, found.e);
    take_trial_stone<SIDE_X>(e, a);
    EXPECT_TRUE(before.same_as(e));
}

TEST(ComboViaThree, NoQualifyingSecondFourCellFallsToSearchB) {
    TestEngine t;
    Engine& e = t.e;
    t.x({{6, 10}, {8, 10}, {9, 10}});
    const int a = cell_at(10, 10);
    const BoardSnapshot before(e);
    ComboCells found{};
    // search A finds nothing and the second line (an open one) is too weak for search B
    EXPECT_FALSE(test_combo_via_three<SIDE_X>(e, a, found));
    EXPECT_TRUE(before.same_as(e));

    // with a three in the column whose four cell (10,8) makes an open three on the
    // diagonal, search B wins: f = (10,8), dS = column
    t.x({{10, 11}, {10, 12}, {8, 6}, {9, 7}});
    t.o({{10, 13}});
    const BoardSnapshot before2(e);
    ASSERT_TRUE(test_combo_via_three<SIDE_X>(e, a, found));
    EXPECT_EQ(xy(found.e), std::make_pair(7, 10));
    EXPECT_EQ(xy(found.f), std::make_pair(10, 8));
    EXPECT_EQ(found.dir_s, 2);
    take_trial_stone<SIDE_O>(e, found.e);
    take_trial_stone<SIDE_X>(e, a);
    EXPECT_TRUE(before2.same_as(e));

    // an open three in row 9 makes the first four cell (10,9) qualify as well: the first
    // qualifying cell is taken
    t.x({{7, 9}, {8, 9}});
    const BoardSnapshot before3(e);
    ASSERT_TRUE(test_combo_via_three<SIDE_X>(e, a, found));
    EXPECT_EQ(xy(found.f), std::make_pair(10, 9));
    EXPECT_EQ(xy(found.h), std::make_pair(10, 8));
    take_trial_stone<SIDE_O>(e, found.e);
    take_trial_stone<SIDE_X>(e, a);
    EXPECT_TRUE(before3.same_as(e));
}

TEST(ComboViaThree, BlockMakingAFourFailsAtOnce) {
    TestEngine t;
    Engine& e = t.e;
    combo_three_position(t, SIDE_X);
    t.o({{8, 11}, {8, 12}, {8, 13}});
    t.x({{8, 14}});  // O's block at (8,10) now makes a four
    set_list(e, OWN_COMBO_VIA_THREE, {{7, 10}});
    int16_t moves[64] = {7, 1, 2, 3};
    const BoardSnapshot before(e);
    EXPECT_FALSE(combo_via_three<SIDE_X>(e, moves));
    EXPECT_EQ(moves[0], 7);  // untouched on failure
    EXPECT_EQ(moves[1], 1);
    EXPECT_TRUE(before.same_as(e));
}

// X: row four at a = (7,10) (five point (8,10)), column three (7,11),(7,12) blocked by O
// (7,13); the first four cell (7,9) makes an open three with (8,9),(9,9) in row 9. After
// the block, O's reply at h = (7,8) makes an O four on the anti-diagonal (8,7),(9,6),(10,5)
// whose five point (6,9) is the first key point of X's row three at f.
TEST(ComboViaThree, CounterFourOnTheSecondThreatsKeyPointStillWins) {
    TestEngine t;
    Engine& e = t.e;
    t.x({{4, 10}, {5, 10}, {6, 10}, {7, 11}, {7, 12}, {8, 9}, {9, 9}, {11, 4}});
    t.o({{3, 10}, {7, 13}, {8, 7}, {9, 6}, {10, 5}});
    const int a = cell_at(7, 10);
    const BoardSnapshot before(e);
    ComboCells found{};
    ASSERT_TRUE(test_combo_via_three<SIDE_X>(e, a, found));
    EXPECT_EQ(xy(found.e), std::make_pair(8, 10));
    EXPECT_EQ(xy(found.f), std::make_pair(7, 9));
    EXPECT_EQ(xy(found.h), std::make_pair(7, 8));
    EXPECT_EQ(found.dir_f2, 0);
    LineRanking r = rank_lines<SIDE_O>(e, found.h);
    EXPECT_EQ(r.ranked_class[0], 29);  // O's reply at h is a four
    take_trial_stone<SIDE_O>(e, found.e);
    take_trial_stone<SIDE_X>(e, a);
    EXPECT_TRUE(before.same_as(e));
}

TEST(ComboViaThree, CounterFourElsewhereFails) {
    TestEngine t;
    Engine& e = t.e;
    // as above, but O's counter-four runs along row 8 with five point (6,8)
    t.x({{4, 10}, {5, 10}, {6, 10}, {7, 11}, {7, 12}, {8, 9}, {9, 9}, {11, 8}});
    t.o({{3, 10}, {7, 13}, {8, 8}, {9, 8}, {10, 8}});
    set_list(e, OWN_COMBO_VIA_THREE, {{7, 10}});
    int16_t moves[64] = {0};
    const BoardSnapshot before(e);
    EXPECT_FALSE(combo_via_three<SIDE_X>(e, moves));
    EXPECT_EQ(moves[0], 0);
    EXPECT_TRUE(before.same_as(e));
}

// X: row four (4..6,10)+(7,11) at a = (8,10): row 28 (five point (7,10)), anti-diagonal
// open two through (7,11); the open-three cell (9,9) makes a four in row 9.
TEST(ComboViaTwo, WorkedPosition) {
    for (int side : {SIDE_X, SIDE_O}) {
        SCOPED_TRACE(side);
        TestEngine t;
        Engine& e = t.e;
        t.put(side, {{4, 10}, {5, 10}, {6, 10}, {7, 11}, {10, 9}, {11, 9}, {12, 9}});
        t.put(side ^ 3, {{3, 10}, {13, 9}});
        const int a = cell_at(8, 10);
        LineRanking r = side == SIDE_X ? rank_lines<SIDE_X>(e, a) : rank_lines<SIDE_O>(e, a);
        EXPECT_EQ(r.ranked_class[0], 28);
        EXPECT_EQ(r.ranked_class[1], 56);
        EXPECT_EQ(r.ranked_dir[1], 3);

        const BoardSnapshot before(e);
        ComboCells found{};
        const bool ok = side == SIDE_X ? test_combo_via_two<SIDE_X>(e, a, found)
                                       : test_combo_via_two<SIDE_O>(e, a, found);
        ASSERT_TRUE(ok);
        EXPECT_EQ(xy(found.e), std::make_pair(7, 10));
        EXPECT_EQ(xy(found.f), std::make_pair(9, 9));
        EXPECT_EQ(xy(found.h), std::make_pair(8, 9));
        EXPECT_EQ(found.dir_s, 0);
        EXPECT_EQ(e.pos.board[a], side);
        EXPECT_EQ(e.pos.board[found.e], side ^ 3);
        r = side == SIDE_X ? rank_lines<SIDE_O>(e, found.h) : rank_lines<SIDE_X>(e, found.h);
        EXPECT_EQ(r.ranked_class[0], 56);
        if (side == SIDE_X) {
            take_trial_stone<SIDE_O>(e, found.e);
            take_trial_stone<SIDE_X>(e, a);
        } else {
            take_trial_stone<SIDE_X>(e, found.e);
            take_trial_stone<SIDE_O>(e, a);
        }
        EXPECT_TRUE(before.same_as(e));

        set_list(e, OWN_COMBO_VIA_TWO, {{8, 10}});
        int16_t moves[64] = {0};
        EXPECT_TRUE(side == SIDE_X ? combo_via_two<SIDE_X>(e, moves) : combo_via_two<SIDE_O>(e, moves));
        EXPECT_EQ(list_cells(moves), (Cells{{8, 10}, {7, 10}, {9, 9}}));
        EXPECT_TRUE(before.same_as(e));
    }
}

// X: a = (9,10) with a row four (10..12,10) blocked by O (13,10), five point (8,10), and a
// column open two through (9,11); the open-three cell (9,9) makes a four in row 9 (five
// point h = (8,9)). O's reply at h makes an O four on the anti-diagonal (7,10),(6,11),(5,12)
// whose five point (9,8) is the first key point of X's column three at f: no exception here.
TEST(ComboViaTwo, CounterFourFailsEvenOnTheSecondThreatsKeyPoint) {
    TestEngine t;
    Engine& e = t.e;
    t.x({{10, 9}, {11, 9}, {12, 9}, {9, 11}, {10, 10}, {11, 10}, {12, 10}, {4, 13}});
    t.o({{13, 9}, {13, 10}, {7, 10}, {6, 11}, {5, 12}});
    const int a = cell_at(9, 10);
    LineRanking r = rank_lines<SIDE_X>(e, a);
    EXPECT_EQ(r.ranked_class[0], 29);
    EXPECT_EQ(r.ranked_class[1], 56);
    EXPECT_EQ(r.ranked_dir[1], 2);

    const BoardSnapshot before(e);
    ComboCells found{};
    EXPECT_FALSE(test_combo_via_two<SIDE_X>(e, a, found));
    EXPECT_TRUE(before.same_as(e));

    // without O's anti-diagonal the same combination wins
    TestEngine t2;
    t2.x({{10, 9}, {11, 9}, {12, 9}, {9, 11}, {10, 10}, {11, 10}, {12, 10}});
    t2.o({{13, 9}, {13, 10}});
    set_list(t2.e, 20, {{9, 10}});
    int16_t moves[64] = {0};
    EXPECT_TRUE(combo_via_two<SIDE_X>(t2.e, moves));
    EXPECT_EQ(list_cells(moves), (Cells{{9, 10}, {8, 10}, {9, 9}}));
}

// X: column four at a = (10,10) (five point (10,9)) and the open two .S..+ in row 10; its
// open-three cell (8,10) makes a four, but in the row itself (with (4,10),(5,10) beyond
// a's window): that is no follow-up in another line, and nothing else qualifies.
TEST(ComboViaTwo, FourInTheOpenTwosOwnLineDoesNotQualify) {
    TestEngine t;
    Engine& e = t.e;
    t.x({{10, 11}, {10, 12}, {10, 13}, {7, 10}, {5, 10}, {4, 10}});
    t.o({{10, 14}});
    const int a = cell_at(10, 10);
    LineRanking r = rank_lines<SIDE_X>(e, a);
    EXPECT_EQ(r.ranked_class[0], 29);
    EXPECT_EQ(r.ranked_class[1], 58);
    r = rank_lines<SIDE_X>(e, cell_at(8, 10));
    EXPECT_EQ(r.ranked_dir[0], 0);
    EXPECT_LE(r.ranked_class[0], 29);
    const BoardSnapshot before(e);
    ComboCells found{};
    EXPECT_FALSE(test_combo_via_two<SIDE_X>(e, a, found));
    EXPECT_TRUE(before.same_as(e));
}

// X: row four at a = (10,10) with five point e = (11,10), and the column open two through
// (10,11) whose first open-three cell f = (10,9) makes a diagonal four (9,8),(8,7),(7,6)
// with five point (11,10) as well. O's forced block on e kills f's four: no win.
TEST(ComboViaTwo, BlockThatAlsoKillsTheFollowUpFourFails) {
    TestEngine t;
    Engine& e = t.e;
    t.x({{7, 10}, {8, 10}, {9, 10}, {10, 11}, {9, 8}, {8, 7}, {7, 6}});
    t.o({{6, 10}, {6, 5}});
    const int a = cell_at(10, 10);
    LineRanking r = rank_lines<SIDE_X>(e, a);
    EXPECT_EQ(r.ranked_class[0], 29);
    EXPECT_EQ(r.ranked_class[1], 56);
    const BoardSnapshot before(e);
    ComboCells found{};
    EXPECT_FALSE(test_combo_via_two<SIDE_X>(e, a, found));
    EXPECT_TRUE(before.same_as(e));
}

TEST(ComboDetectors, EmptyListsReturnFalseUntouched) {
    TestEngine t;
    Engine& e = t.e;
    int16_t moves[64] = {4, 9, 9, 9, 9};
    EXPECT_FALSE(combo_via_three<SIDE_X>(e, moves));
    EXPECT_FALSE(combo_via_two<SIDE_O>(e, moves));
    EXPECT_EQ(moves[0], 4);
    EXPECT_EQ(moves[1], 9);
}

}  // namespace

// ---- every detector over random positions -------------------------------------------

namespace {

using namespace pentad;
using namespace pentad::test;

struct Tally {
    int confirmed = 0, combos = 0, tests = 0, four_threes = 0, combo_defences = 0, lists = 0;
};

// Sorts every empty cell into the threat lists as the generator's classification would,
// for side S to move (lists capped at their capacity).
template <int S>
void fill_threat_lists(Engine& e) {
    for (int n = 1; n <= LAST_THREAT_LIST; ++n) e.gen.threat_lists[n][0] = 0;
    auto add = [&](int n, int c) {
        auto& l = e.gen.threat_lists[n];
        if (l[0] < THREAT_LIST_CAPACITY) l[++l[0]] = static_cast<int16_t>(c);
    };
    for (int c = 0; c < CELLS; ++c) {
        if (e.pos.board[c] != EMPTY) continue;
        for (int own = 1; own >= 0; --own) {
            const LineRanking r = own ? rank_lines<S>(e, c) : rank_lines<S ^ 3>(e, c);
            const int best = r.ranked_class[0], second = r.ranked_class[1];
            const int category = 10 * (best / 10) + std::min(best % 10, second / 10);
            add(own ? e.tables.own_list_of_category[category] : e.tables.opp_list_of_category[category], c);
            if (category == 24) add(own ? 19 : 21, c);
            if (category == 25) add(own ? 20 : 22, c);
        }
    }
}

bool all_empty_cells(const Engine& e, const int16_t* list, int from = 1) {
    for (int i = from; i <= list[0]; ++i)
        if (list[i] < 0 || list[i] >= CELLS || e.pos.board[list[i]] != EMPTY) return false;
    return true;
}

template <int S>
void run_every_detector(Engine& e, Tally& tally) {
    constexpr int T = S ^ 3;
    fill_threat_lists<S>(e);
    std::memset(e.gen.cell_mark, 0, sizeof e.gen.cell_mark);
    std::memset(e.gen.defence_mark, 0, sizeof e.gen.defence_mark);
    const BoardSnapshot before(e);
    auto list = [&](int n) { return e.gen.threat_lists[n].data(); };
    int16_t moves[MOVE_LIST_CAPACITY + 1] = {0};
    int16_t set[CELLS + 1];

    for (int i = 1; i <= list(OWN_FOUR_THREE)[0]; ++i) {
        tally.confirmed += confirm_four_three<S>(e, list(OWN_FOUR_THREE)[i], moves);
        ASSERT_TRUE(before.same_as(e));
    }
    for (int n : {19, 20}) {
        for (int i = 1; i <= list(n)[0]; ++i) {
            const int a = list(n)[i];
            ComboCells found{};
            const bool ok = n == 19 ? test_combo_via_three<S>(e, a, found) : test_combo_via_two<S>(e, a, found);
            if (ok) {
                ++tally.tests;
                ASSERT_EQ(e.pos.board[a], S);
                ASSERT_EQ(e.pos.board[found.e], T);
                ASSERT_EQ(e.pos.board[found.f], EMPTY);
                ASSERT_EQ(e.pos.board[found.h], EMPTY);
                take_trial_stone<T>(e, found.e);
                take_trial_stone<S>(e, a);
            }
            ASSERT_TRUE(before.same_as(e));
        }
        moves[0] = 0;
        const bool won = n == 19 ? combo_via_three<S>(e, moves) : combo_via_two<S>(e, moves);
        ASSERT_TRUE(before.same_as(e));
        if (won) {
            ++tally.combos;
            ASSERT_EQ(moves[0], 3);
            ASSERT_TRUE(all_empty_cells(e, moves));
            ASSERT_NE(moves[1], moves[2]);
            ASSERT_NE(moves[1], moves[3]);
            ASSERT_NE(moves[2], moves[3]);
        }
    }
    for (int n : {6, 7, 8, 21, 22}) {
        for (int i = 1; i <= list(n)[0]; ++i) {
            const int a = list(n)[i];
            bool ok = true;
            switch (n) {
                case 6: defend_straight_four<S>(e, a, set); break;
                case 7: defend_double_four<S>(e, a, set); break;
                case 8: ok = defend_four_three<S>(e, a, set); tally.four_threes += ok; break;
                case 21: ok = defend_combo_via_three<S>(e, a, set); tally.combo_defences += ok; break;
                default: ok = defend_combo_via_two<S>(e, a, set); tally.combo_defences += ok; break;
            }
            ASSERT_TRUE(before.same_as(e));
            if (ok) {
                ++tally.lists;
                ASSERT_GE(set[0], 1);
                ASSERT_TRUE(all_empty_cells(e, set)) << "list " << n;
            }
        }
    }
    for (int limit : {7, 3, 2}) {
        mark_own_fours<S>(e, limit);
        mark_own_threes<S>(e);
        mark_opponent_fours<S>(e, limit);
        mark_opponent_threes<S>(e);
        ASSERT_TRUE(before.same_as(e));
    }
    // merit goes to empty cells only
    for (int c = 0; c < CELLS; ++c) {
        if (e.pos.board[c] == EMPTY) continue;
        ASSERT_EQ(e.gen.cell_mark[c], 0) << c;
        ASSERT_EQ(e.gen.defence_mark[c], 0) << c;
    }
}

TEST(ThreatDetectors, RandomPositionsLeaveTheBoardAsItWas) {
    std::mt19937 rng(20240611);
    Tally tally;
    for (int round = 0; round < 400; ++round) {
        TestEngine t;
        Engine& e = t.e;
        // dense play in a window (sometimes the whole board, to reach the edges)
        const int lo = round % 4 == 0 ? 0 : 3 + static_cast<int>(rng() % 3);
        const int span = BOARD_SIZE - 2 * lo;
        const int stones = 8 + static_cast<int>(rng() % 50);
        int side = SIDE_X;
        for (int k = 0; k < stones; ++k) {
            const int c = cell_at(lo + static_cast<int>(rng() % span), lo + static_cast<int>(rng() % span));
            if (e.pos.board[c] != EMPTY) continue;
            place_stone(e, c, side);
            side ^= 3;
        }
        run_every_detector<SIDE_X>(e, tally);
        if (HasFatalFailure()) return;
        run_every_detector<SIDE_O>(e, tally);
        if (HasFatalFailure()) return;
    }
    // the positions reach every kind of result
    EXPECT_GT(tally.confirmed, 0);
    EXPECT_GT(tally.tests, 0);
    EXPECT_GT(tally.combos, 0);
    EXPECT_GT(tally.four_threes, 0);
    EXPECT_GT(tally.combo_defences, 0);
    // each side's threats are the other side's opponent threats: the attacker's tests and
    // the defender's confirmations must agree
    EXPECT_EQ(tally.confirmed, tally.four_threes);
    EXPECT_EQ(tally.tests, tally.combo_defences);
}

}  // namespace
