// Code-only trial stones and the ranking of the four lines through a cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "board/place_stone.h"
#include "board/trial.h"
#include "tests/eval_reference.h"
#include "tests/support.h"
#include "tests/threats_support.h"

namespace {

using namespace pentad;
using pentad::test::cell_at;
using pentad::test::TestEngine;

// One code of each class that occurs, to give a cell's lines chosen classes.
struct ClassCodes {
    // Indexed by class, with -1 for a class that no code has.
    int code_of[100];
    std::vector<int> classes;
    // Codes are tried in rising order and the first of each class is kept. The list of classes
    // comes out sorted and without duplicates.
    explicit ClassCodes(const Engine& e) {
        std::fill(std::begin(code_of), std::end(code_of), -1);
        for (int code = 0; code < CODES; ++code)
            if (code_of[e.tables.line_class[code]] < 0) code_of[e.tables.line_class[code]] = code;
        for (int c = 0; c < 100; ++c)
            if (code_of[c] >= 0) classes.push_back(c);
    }
};

// Classes by direction 0..3, in X's view (O's view gets something else).
void set_classes_x(Engine& e, const ClassCodes& cc, int cell, const std::array<int, 4>& cls) {
    // Writes codes straight into the position without touching the board, so this suits routines
    // that read codes alone. O's lines all get class 99, which shows up if X's view reads the
    // wrong side. Each class must occur in the table, or the -1 would be stored as 65535.
    for (int d = 0; d < 4; ++d) {
        e.pos.code_x[cell][d] = static_cast<uint16_t>(cc.code_of[cls[d]]);
        e.pos.code_o[cell][d] = static_cast<uint16_t>(cc.code_of[99]);
    }
}

TEST(RankLines, FixedCases) {
    TestEngine t;
    Engine& e = t.e;
    const ClassCodes cc(e);
    struct Case {
        std::array<int, 4> by_dir, classes, dirs;
    };
    // Lower classes rank first and ties follow direction order 2, 3, 1, 0. In the second case
    // directions 3 and 1 both have class 12, so 3 precedes 1; then come direction 0 with 29 and
    // direction 2 with 78.
    const Case cases[] = {
        {{78, 78, 78, 78}, {78, 78, 78, 78}, {2, 3, 1, 0}},
        {{29, 12, 78, 12}, {12, 12, 29, 78}, {3, 1, 0, 2}},
        {{99, 99, 0, 99}, {0, 99, 99, 99}, {2, 3, 1, 0}},
        {{0, 12, 22, 34}, {0, 12, 22, 34}, {0, 1, 2, 3}},
        {{99, 0, 99, 0}, {0, 0, 99, 99}, {3, 1, 2, 0}},
    };
    const int cell = cell_at(9, 9);
    for (const Case& c : cases) {
        set_classes_x(e, cc, cell, c.by_dir);
        const LineRanking r = rank_lines<SIDE_X>(e, cell);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(r.ranked_class[i], c.classes[i]) << "case " << c.by_dir[0] << " slot " << i;
            EXPECT_EQ(r.ranked_dir[i], c.dirs[i]) << "case " << c.by_dir[0] << " slot " << i;
        }
    }
}

TEST(RankLines, OViewReadsOCodes) {
    TestEngine t;
    Engine& e = t.e;
    const ClassCodes cc(e);
    const int cell = cell_at(5, 5);
    set_classes_x(e, cc, cell, {0, 0, 0, 0});
    const std::array<int, 4> o_classes = {44, 99, 12, 44};
    // Replaces the 99s just written. Directions 3 and 0 tie at 44 and keep that order, between
    // direction 2 with 12 and direction 1 with 99.
    for (int d = 0; d < 4; ++d) e.pos.code_o[cell][d] = static_cast<uint16_t>(cc.code_of[o_classes[d]]);
    const LineRanking r = rank_lines<SIDE_O>(e, cell);
    const int8_t classes[4] = {12, 44, 44, 99}, dirs[4] = {2, 3, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.ranked_class[i], classes[i]);
        EXPECT_EQ(r.ranked_dir[i], dirs[i]);
    }
    // X's codes are still all of class 0, so the two views stay separate.
    EXPECT_EQ(best_class<SIDE_X>(e, cell), 0);
}

// Every combination of classes: the ranking equals a stable sort of the lines taken in
// direction order 2, 3, 1, 0.
TEST(RankLines, EqualsStableSortInDirectionOrder2310) {
    TestEngine t;
    Engine& e = t.e;
    const ClassCodes cc(e);
    const int cell = cell_at(9, 9);
    const std::vector<int>& k = cc.classes;
    // Fixes the size of the sweep at 25 to the fourth power, 390625 combinations. A change in the
    // set of classes fails here first.
    ASSERT_EQ(k.size(), 25u);
    for (int a : k)
        for (int b : k)
            for (int c : k)
                for (int d : k) {
                    const std::array<int, 4> by_dir = {a, b, c, d};
                    set_classes_x(e, cc, cell, by_dir);
                    // The starting order decides ties because the sort is stable: four equal
                    // classes must come out as 2, 3, 1, 0.
                    std::array<int, 4> order = {2, 3, 1, 0};
                    std::stable_sort(order.begin(), order.end(),
                                     [&](int p, int q) { return by_dir[p] < by_dir[q]; });
                    const LineRanking r = rank_lines<SIDE_X>(e, cell);
                    for (int i = 0; i < 4; ++i) {
                        ASSERT_EQ(r.ranked_dir[i], order[i]) << a << " " << b << " " << c << " " << d;
                        ASSERT_EQ(r.ranked_class[i], by_dir[order[i]]);
                    }
                }
}


TEST(TrialStones, StackedStonesInOneWindowLeaveEverythingAsBefore) {
    TestEngine t;
    Engine& e = t.e;
    t.x({{9, 9}, {10, 10}});
    t.o({{9, 10}, {11, 9}});
    const test::BoardSnapshot before(e);
    // Both cells lie in row 9 between or beside X at column 9 and O at column 11, so the two trial
    // stones change some of the same line codes.
    const int a = cell_at(10, 9), b = cell_at(12, 9);

    put_trial_stone<SIDE_X>(e, a);
    EXPECT_EQ(e.pos.board[a], SIDE_X);
    EXPECT_EQ(test::check_against_reference(e, false), "");
    EXPECT_TRUE(before.same_scores(e));

    put_trial_stone<SIDE_O>(e, b);
    EXPECT_EQ(e.pos.board[b], SIDE_O);
    EXPECT_EQ(test::check_against_reference(e, false), "");
    EXPECT_TRUE(before.same_scores(e));

    // Stones come off in the reverse order of placing. The codes are checked in between, with the
    // first trial stone still down.
    take_trial_stone<SIDE_O>(e, b);
    EXPECT_EQ(e.pos.board[b], EMPTY);
    EXPECT_EQ(test::check_against_reference(e, false), "");

    take_trial_stone<SIDE_X>(e, a);
    EXPECT_TRUE(before.same_codes(e));
    EXPECT_TRUE(before.same_scores(e));
    EXPECT_TRUE(before.same_board(e));
}

// The bare routines change codes only; the caller keeps the board.
TEST(TrialStones, BareRoutinesTouchOnlyCodes) {
    TestEngine t;
    Engine& e = t.e;
    t.x({{0, 0}});
    const test::BoardSnapshot before(e);
    trial_place<SIDE_O>(e, cell_at(1, 0));
    EXPECT_TRUE(before.same_board(e));
    EXPECT_TRUE(before.same_scores(e));
    EXPECT_FALSE(before.same_codes(e));
    // A code is a sum of powers of three, 81 for the neighbour at -1, 243 at -2 and 729 at -3. The
    // digit is 1 for an own stone and 2 for an opposing stone or the edge, so the sum is 81 + 486
    // + 1458 = 2025.
    EXPECT_EQ(e.pos.code_o[cell_at(2, 0)][0], 81 + 2 * 243 + 2 * 729);  // own at -1, X at -2, edge at -3
    trial_remove<SIDE_O>(e, cell_at(1, 0));
    EXPECT_TRUE(before.same_codes(e));
}

// Random positions with stacks of up to three trial stones: the codes stay exact for the
// board with the trial stones, the scores never move, and everything is restored.
TEST(TrialStones, RandomStacksKeepCodesExact) {
    TestEngine t;
    Engine& e = t.e;
    // The seed is fixed and draw() uses a plain remainder, not a library distribution, so the same
    // positions come up on every run.
    std::mt19937 rng(7u);
    auto draw = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 300; ++round) {
        // All stones of a round go into a square of side 4 to 9 that lies wholly on the board and
        // may touch its edge. Being this close, their lines often overlap.
        const int size = 4 + draw(6);
        const int x0 = draw(20 - size + 1), y0 = draw(20 - size + 1);
        // Redraws until the cell is empty. Trial stones are on the board too, so a stack never
        // uses a cell twice.
        auto empty_cell = [&] {
            int c;
            do c = cell_at(x0 + draw(size), y0 + draw(size));
            while (e.pos.board[c] != EMPTY);
            return c;
        };
        std::vector<int> stones;
        // Fewer than half the cells are filled: at side 4 at most 7 of 16. Room is left for three
        // trial stones, so the redraw loop can end.
        const int n = draw(size * size / 2);
        for (int i = 0; i < n; ++i) {
            stones.push_back(empty_cell());
            place_stone(e, stones.back(), 1 + draw(2));
        }
        // Taken after the permanent stones, so it is the state that the trial stones must give
        // back.
        const test::BoardSnapshot before(e);
        int trial[3], side[3];
        const int depth = 1 + draw(3);
        for (int i = 0; i < depth; ++i) {
            trial[i] = empty_cell();
            side[i] = 1 + draw(2);
            if (side[i] == SIDE_X) put_trial_stone<SIDE_X>(e, trial[i]);
            else put_trial_stone<SIDE_O>(e, trial[i]);
            ASSERT_EQ(test::check_against_reference(e, false), "") << "round " << round;
            ASSERT_TRUE(before.same_scores(e));
        }
        // Unwinds the stack from the top, checking the codes at each depth and not just at the
        // end.
        for (int i = depth - 1; i >= 0; --i) {
            if (side[i] == SIDE_X) take_trial_stone<SIDE_X>(e, trial[i]);
            else take_trial_stone<SIDE_O>(e, trial[i]);
            ASSERT_EQ(test::check_against_reference(e, false), "") << "round " << round;
        }
        ASSERT_TRUE(before.same_codes(e));
        ASSERT_TRUE(before.same_scores(e));
        ASSERT_TRUE(before.same_board(e));
        // The engine is shared by all rounds, so the permanent stones are removed to give the next
        // round an empty board.
        for (auto it = stones.rbegin(); it != stones.rend(); ++it) place_stone(e, *it, EMPTY);
    }
}

}  // namespace
