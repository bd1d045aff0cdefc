// Evaluation parameters, line values, the scores of the empty board, stone placement
// and take-back, and a randomised check of the incremental codes and scores against a
// recomputation from the board.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "eval/params.h"
#include "board/place_stone.h"
#include "tests/eval_reference.h"
#include "tests/support.h"

namespace {

using namespace pentad;
using pentad::test::cell_at;
using pentad::test::TestEngine;

// The block starts as zeros, so a field left unset would show up as 0. The expected levels come
// from LEVEL_VALUE, which reference_value also scores with, so a retuned level has to change there
// too.
TEST(EvaluationParams, SetParamsFillsTheBlock) {
    Params p{};
    set_params(p);
    for (int level = 0; level < 10; ++level) EXPECT_EQ(p.level_value[level], test::LEVEL_VALUE[level]) << level;
    EXPECT_EQ(p.counter_five_bonus, 185);
    EXPECT_EQ(p.mark_bonus, 150);
    EXPECT_EQ(p.linked_discount, 2);
    EXPECT_EQ(p.leaf_four_weight, 40);
    EXPECT_EQ(p.path_weight, 305);
    EXPECT_EQ(p.defence_value, 185);
}

// Checks the mapping both ways: each code must fall in a listed class and carry its value, and
// each listed class must be reached by some code. A value is the sum of the levels picked by the
// two digits of the class: 24 gives 185 + 81 = 266, and 0 reads as 00, 1000 + 1000 = 2000.
TEST(Evaluation, LineValuesOfEveryClass) {
    TestEngine t;
    struct Case { int cls, value; };
    static constexpr Case table[] = {
        {0, 2000}, {12, 685}, {22, 370}, {24, 266}, {26, 198}, {28, 186}, {29, 185},
        {34, 246}, {36, 178}, {38, 166}, {39, 165}, {44, 162}, {46, 94},  {48, 82},
        {49, 81},  {56, 76},  {58, 64},  {59, 63},  {66, 26},  {68, 14},  {69, 13},
        {78, 3},   {79, 2},   {89, 1},   {99, 0},
    };
    // -1 marks a class missing from the table; 0 could not, because class 99 is really worth 0.
    int expected[100];
    for (int& v : expected) v = -1;
    for (const Case& c : table) expected[c.cls] = c.value;
    int seen[100] = {};
    for (int code = 0; code < CODES; ++code) {
        const int cls = t.e.tables.line_class[code];
        ASSERT_NE(expected[cls], -1) << "class " << cls << " at code " << code;
        ASSERT_EQ(t.e.tables.line_value[code], expected[cls]) << "code " << code;
        ++seen[cls];
    }
    for (const Case& c : table) EXPECT_GT(seen[c.cls], 0) << "class " << c.cls;
}

TEST(Evaluation, EmptyBoardScores) {
    TestEngine t;
    for (int y = 4; y <= 15; ++y)
        for (int x = 4; x <= 15; ++x) {
            // From 4 to 15 the offsets up to four stay on the board either way, so each direction
            // has code 0, worth 3 to both sides. A score counts the own value twice and the
            // opponent's once: 4 * (2 * 3 + 3) = 36.
            ASSERT_EQ(t.e.pos.score_x[cell_at(x, y)], 36) << x << "," << y;
            ASSERT_EQ(t.e.pos.score_o[cell_at(x, y)], 36) << x << "," << y;
        }
    struct Case { int x, y, score; };
    for (Case c : {Case{0, 0, 9}, Case{0, 9, 18}, Case{1, 1, 18}, Case{2, 2, 21}, Case{3, 3, 24},
                   Case{19, 19, 9}, Case{19, 0, 9}, Case{0, 19, 9}}) {
        EXPECT_EQ(t.e.pos.score_x[cell_at(c.x, c.y)], c.score) << c.x << "," << c.y;
        EXPECT_EQ(t.e.pos.score_o[cell_at(c.x, c.y)], c.score) << c.x << "," << c.y;
    }
    EXPECT_EQ(test::check_against_reference(t.e), "");
    EXPECT_EQ(t.e.pos.score_x[CELLS], SCORE_SENTINEL);
    EXPECT_EQ(t.e.pos.score_o[CELLS], SCORE_SENTINEL);
}

TEST(Evaluation, NeighbourScoresAfterTwoStonesAndTheirTakeBack) {
    TestEngine t;
    Engine& e = t.e;
    const int c99 = cell_at(9, 9), c10 = cell_at(10, 9), c11 = cell_at(11, 9);

    place_stone(e, c99, SIDE_X);
    EXPECT_EQ(e.pos.board[c99], SIDE_X);
    // A stone at offset -1 has weight 3^4 = 81, with digit 1 in its own side's view and 2 in the
    // other's.
    EXPECT_EQ(e.pos.code_x[c10][0], 81);
    EXPECT_EQ(e.pos.code_o[c10][0], 162);
    EXPECT_EQ(e.tables.line_class[e.pos.code_x[c10][0]], 56);
    EXPECT_EQ(e.tables.line_class[e.pos.code_o[c10][0]], 89);
    // In the row, class 56 is worth 63 + 13 = 76 and class 89 is worth 1. X gets 2 * 76 + 1 = 153
    // and O 2 * 1 + 76 = 78; the three untouched directions add 9 each.
    EXPECT_EQ(e.pos.score_x[c10], 180);
    EXPECT_EQ(e.pos.score_o[c10], 105);
    EXPECT_EQ(e.pos.score_x[c11], 157);
    EXPECT_EQ(e.pos.score_o[c11], 95);
    EXPECT_EQ(e.pos.score_x[c99], 0);
    EXPECT_EQ(e.pos.score_o[c99], 0);
    EXPECT_EQ(e.pos.saved_score_x[c99], 36);
    EXPECT_EQ(e.pos.saved_score_o[c99], 36);

    place_stone(e, c10, SIDE_O);
    EXPECT_EQ(e.pos.score_x[c11], 42);
    EXPECT_EQ(e.pos.score_o[c11], 54);
    // The X stone two cells behind, with the O stone between, is still in the window.
    EXPECT_EQ(e.pos.code_x[c11][0], 243 * 1 + 81 * 2);
    EXPECT_EQ(e.pos.code_o[c11][0], 243 * 2 + 81 * 1);
    EXPECT_EQ(e.pos.score_x[c10], 0);
    EXPECT_EQ(e.pos.score_o[c10], 0);
    EXPECT_EQ(e.pos.saved_score_x[c10], 180);
    EXPECT_EQ(e.pos.saved_score_o[c10], 105);
    EXPECT_EQ(test::check_against_reference(e), "");

    // Stones come off in reverse order, one through each removal call. c10 must return to its
    // scores beside the X stone, not to the empty board's 36.
    place_stone(e, c10, EMPTY);
    EXPECT_EQ(e.pos.board[c10], EMPTY);
    EXPECT_EQ(e.pos.score_x[c10], 180);
    EXPECT_EQ(e.pos.score_o[c10], 105);
    remove_stone(e, c99);
    for (int y = 4; y <= 15; ++y)
        for (int x = 4; x <= 15; ++x) {
            ASSERT_EQ(e.pos.score_x[cell_at(x, y)], 36) << x << "," << y;
            ASSERT_EQ(e.pos.score_o[cell_at(x, y)], 36) << x << "," << y;
        }
    EXPECT_EQ(test::check_against_reference(e), "");
}

// Placement never changes the codes of the cell itself, nor the sentinel slot.
TEST(Evaluation, StoneCellKeepsItsCodesAndTheSentinelStays) {
    TestEngine t;
    Engine& e = t.e;
    // Three of these stones fill the diagonal before (3,3), and offset -4 lies beyond the edge.
    // X's code there is 2 * 2187 + 729 + 243 + 2 * 81 = 5508, so the comparison below is not just
    // of zeros.
    t.x({{0, 0}, {1, 1}});
    t.o({{19, 19}, {2, 2}});
    const int c = cell_at(3, 3);
    uint16_t cx[4], co[4];
    std::memcpy(cx, e.pos.code_x[c], sizeof cx);
    std::memcpy(co, e.pos.code_o[c], sizeof co);
    place_stone(e, c, SIDE_X);
    EXPECT_EQ(std::memcmp(cx, e.pos.code_x[c], sizeof cx), 0);
    EXPECT_EQ(std::memcmp(co, e.pos.code_o[c], sizeof co), 0);
    place_stone(e, c, EMPTY);
    EXPECT_EQ(std::memcmp(cx, e.pos.code_x[c], sizeof cx), 0);
    EXPECT_EQ(e.pos.score_x[CELLS], SCORE_SENTINEL);
    EXPECT_EQ(e.pos.score_o[CELLS], SCORE_SENTINEL);
    EXPECT_EQ(test::check_against_reference(e), "");
}

// Random stone sequences in stack order: after every put and every take-back, the
// incremental codes and scores equal the recomputation from the board. Stones are
// drawn from a small square somewhere on the board (edges and corners included), most
// of them of one side, so that lines fill up, fours and fives appear and stones stand
// between others.
TEST(Evaluation, IncrementalStateMatchesRecomputationOnRandomSequences) {
    TestEngine t;
    Engine& e = t.e;
    std::mt19937 rng(20240601u);
    auto draw = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<int> stack;
    int checks = 0;
    for (int seq = 0; seq < 2000; ++seq) {
        // The side is 4 to 10 cells, and the corner is drawn so that the square stays on the board
        // yet can touch any edge.
        const int size = 4 + draw(7);
        const int x0 = draw(20 - size + 1), y0 = draw(20 - size + 1);
        const int steps = 1 + draw(12);
        const int major = 1 + draw(2);  // most stones of a sequence are of one side
        for (int step = 0; step < steps; ++step) {
            const bool full = static_cast<int>(stack.size()) == size * size;
            if (!stack.empty() && (full || draw(4) == 0)) {
                place_stone(e, stack.back(), EMPTY);
                stack.pop_back();
            } else {
                int c;
                // The redraw ends because an empty cell remains: a sequence starts with no stones
                // and has at most 12 steps, while the smallest square has 16 cells.
                do c = cell_at(x0 + draw(size), y0 + draw(size));
                while (e.pos.board[c] != EMPTY);
                place_stone(e, c, draw(4) ? major : 3 - major);
                stack.push_back(c);
            }
            ++checks;
            const std::string fault = test::check_against_reference(e);
            ASSERT_EQ(fault, "") << "sequence " << seq << " step " << step;
        }
        // Emptying the stack last in, first out clears the board for the next sequence, whose
        // square may lie elsewhere.
        while (!stack.empty()) {
            place_stone(e, stack.back(), EMPTY);
            stack.pop_back();
            ++checks;
            ASSERT_EQ(test::check_against_reference(e), "") << "sequence " << seq << " unwinding";
        }
    }
    // Steps average 6.5 a sequence, about 13000 in all, so passing this bound also takes the
    // checks made while unwinding.
    EXPECT_GT(checks, 15000) << checks;
    EXPECT_EQ(e.pos.score_x[CELLS], SCORE_SENTINEL);
}

}  // namespace
