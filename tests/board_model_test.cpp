// The board model and the derived tables: dir steps, reach counts, edge-only codes of
// the empty board, digit weights, line relation, bit counts and mask offsets, category
// lists, sentinels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

#include "board/board_model.h"
#include "board/tables.h"
#include "common/engine.h"
#include "tests/support.h"

namespace {

using namespace pentad;

// Row-major index on the 20 by 20 board: (2, 4) is 20 * 4 + 2 = 82, and index 400 is one past the
// last cell.
int cell_at(int x, int y) { return 20 * y + x; }

// An engine on the built tables with the empty board.
const Engine& built() {
    // Built on the first call and then shared by the tests here. It is never deleted, so nothing
    // is torn down at exit, and callers get it const because a change made by one test would reach
    // the next.
    static const test::TestEngine* t = new test::TestEngine();
    return t->e;
}

// The X codes of one cell in the order of dir_step. Reading X alone is enough on the empty board,
// where EmptyBoard checks that the O codes are equal.
std::array<int, 4> codes(const Engine& e, int x, int y) {
    std::array<int, 4> r{};
    for (int d = 0; d < 4; ++d) r[d] = e.pos.code_x[cell_at(x, y)][d];
    return r;
}

// Pairs of (cells behind, cells ahead) that are still on the board, capped at four.
std::array<std::pair<int, int>, 4> reaches(const Engine& e, int x, int y) {
    std::array<std::pair<int, int>, 4> r{};
    for (int d = 0; d < 4; ++d) r[d] = {e.tables.reach_back[cell_at(x, y)][d], e.tables.reach_fwd[cell_at(x, y)][d]};
    return r;
}

using Codes = std::array<int, 4>;
using Reach = std::array<std::pair<int, int>, 4>;

TEST(BoardModel, OffBoard) {
    EXPECT_FALSE(off_board(0, 0));
    EXPECT_FALSE(off_board(19, 19));
    EXPECT_TRUE(off_board(-1, 0));
    EXPECT_TRUE(off_board(0, -1));
    EXPECT_TRUE(off_board(20, 0));
    EXPECT_TRUE(off_board(0, 20));
}

// A step is the index change of one move ahead: 21 is x + 1 and y + 1, 19 is x - 1 and y + 1.
// Direction 3 thus runs towards smaller x, which is why the reach formulas swap the two x limits
// for it.
TEST(BoardModel, DirSteps) {
    const Engine& e = built();
    EXPECT_EQ(e.tables.dir_step[0], 1);
    EXPECT_EQ(e.tables.dir_step[1], 21);
    EXPECT_EQ(e.tables.dir_step[2], 20);
    EXPECT_EQ(e.tables.dir_step[3], 19);
}

TEST(BoardModel, ReachCountsFollowTheFormulas) {
    const Engine& e = built();
    for (int c = 0; c < CELLS; ++c) {
        int x = c % 20, y = c / 20;
        // A diagonal is cut by whichever edge comes first, hence the extra limit: (2, 0) has
        // min(4, 2, 19) = 2 cells ahead in direction 3, but none behind because y is 0.
        int back[4] = {std::min(4, x), std::min({4, x, y}), std::min(4, y), std::min({4, 19 - x, y})};
        int fwd[4] = {std::min(4, 19 - x), std::min({4, 19 - x, 19 - y}), std::min(4, 19 - y),
                      std::min({4, x, 19 - y})};
        for (int d = 0; d < 4; ++d) {
            EXPECT_EQ(e.tables.reach_back[c][d], back[d]) << c << " " << d;
            EXPECT_EQ(e.tables.reach_fwd[c][d], fwd[d]) << c << " " << d;
        }
    }
}

// At (0, 0) the position just behind is off the board and gives 2 * 81 = 162. Direction 3 leaves
// the board at once on both sides, so 2 * 27 = 54 is added and the code is 216.
TEST(BoardModel, CornerCodesAndReach) {
    const Engine& e = built();
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(reaches(e, 0, 0), (Reach{{{0, 4}, {0, 4}, {0, 4}, {0, 0}}}));
    EXPECT_EQ(codes(e, 0, 0), (Codes{162, 162, 162, 216}));
    EXPECT_EQ(codes(e, 19, 19), (Codes{54, 54, 54, 216}));
    EXPECT_EQ(codes(e, 0, 19), (Codes{162, 216, 54, 54}));
    EXPECT_EQ(codes(e, 19, 0), (Codes{54, 216, 162, 162}));
}

TEST(BoardModel, EdgeCellCodes) {
    const Engine& e = built();
    EXPECT_EQ(reaches(e, 2, 0), (Reach{{{2, 4}, {0, 4}, {0, 4}, {0, 2}}}));
    // In direction 0 the first position off the board is three behind: 2 * 729 = 1458. In
    // direction 3 it is one behind, 162, and three ahead, 2 * 3 = 6, together 168.
    EXPECT_EQ(codes(e, 2, 0), (Codes{1458, 162, 162, 168}));
    // the off-board position at distance 4 still gives a digit; one at distance 5 not
    EXPECT_EQ(codes(e, 3, 5), (Codes{4374, 4374, 0, 2}));
    EXPECT_EQ(codes(e, 3, 9), (Codes{4374, 4374, 0, 2}));
    EXPECT_EQ(codes(e, 9, 9), (Codes{0, 0, 0, 0}));
    EXPECT_EQ(edge_code(e.tables, cell_at(2, 0), 3), 168);
}

TEST(BoardModel, EmptyBoard) {
    const Engine& e = built();
    for (int c = 0; c < CELLS; ++c) {
        int x = c % 20, y = c / 20;
        EXPECT_EQ(e.pos.board[c], EMPTY);
        for (int d = 0; d < 4; ++d) {
            EXPECT_EQ(e.pos.code_x[c][d], e.pos.code_o[c][d]) << c;
            EXPECT_EQ(e.pos.code_x[c][d], edge_code(e.tables, c, d)) << c;
            // From 4 to 15 the four cells on either side stay on the board (4 - 4 = 0, 15 + 4 =
            // 19), so no edge digit is set.
            if (x >= 4 && x <= 15 && y >= 4 && y <= 15) {
                EXPECT_EQ(e.pos.code_x[c][d], 0) << c;
            }
        }
    }
}

// The edge digit is 2 exactly at the first off-board position within four cells.
TEST(BoardModel, EdgeCodesDescribeTheFirstOffBoardPosition) {
    const Engine& e = built();
    static const int dx[4] = {1, 1, 0, -1}, dy[4] = {0, 1, 1, 1};
    static const int pow3[8] = {1, 3, 9, 27, 81, 243, 729, 2187};
    for (int c = 0; c < CELLS; ++c)
        for (int d = 0; d < 4; ++d) {
            int x = c % 20, y = c / 20, expected = 0;
            for (int sign : {-1, 1})
                for (int k = 1; k <= 4; ++k)
                    if (off_board(x + sign * k * dx[d], y + sign * k * dy[d])) {
                        // The code is a base-3 number of eight digits: k cells ahead has place 4 -
                        // k (27, 9, 3, 1), k cells behind has place 3 + k (81 up to 2187). The
                        // break keeps positions farther out from adding digits of their own.
                        expected += 2 * pow3[sign < 0 ? 3 + k : 4 - k];
                        break;
                    }
            EXPECT_EQ(e.pos.code_x[c][d], expected) << c << " " << d;
        }
}

TEST(BoardModel, DigitWeights) {
    const Engine& e = built();
    // Index 0 is the cell itself, which has no digit in its own code and so weighs 0. The doubled
    // and negated tables are checked against these same two rows.
    const int ahead[5] = {0, 27, 9, 3, 1}, behind[5] = {0, 81, 243, 729, 2187};
    for (int k = 0; k <= 4; ++k) {
        EXPECT_EQ(e.tables.weight_ahead[k], ahead[k]);
        EXPECT_EQ(e.tables.weight_ahead2[k], 2 * ahead[k]);
        EXPECT_EQ(e.tables.weight_ahead_neg[k], -ahead[k]);
        EXPECT_EQ(e.tables.weight_ahead2_neg[k], -2 * ahead[k]);
        EXPECT_EQ(e.tables.weight_behind[k], behind[k]);
        EXPECT_EQ(e.tables.weight_behind2[k], 2 * behind[k]);
        EXPECT_EQ(e.tables.weight_behind_neg[k], -behind[k]);
        EXPECT_EQ(e.tables.weight_behind2_neg[k], -2 * behind[k]);
    }
}

// The distance is signed and counts steps from the second cell to the first: (3, 9) lies nine
// before (12, 9), so the result is -9. Cells with no common line give 21, which can't be taken for
// a real distance because two cells on the board are at most 19 steps apart.
TEST(BoardModel, LineRelationCases) {
    auto rel = [&](int xi, int yi, int xj, int yj) {
        LineRelation r = line_relation(cell_at(xi, yi), cell_at(xj, yj));
        return std::pair<int, int>{r.distance, r.dir};
    };
    EXPECT_EQ(rel(4, 5, 2, 4), (std::pair{21, 0}));  // a knight's move apart
    EXPECT_EQ(rel(5, 5, 2, 2), (std::pair{3, 1}));
    EXPECT_EQ(rel(2, 5, 5, 2), (std::pair{3, 3}));
    EXPECT_EQ(rel(7, 7, 7, 7), (std::pair{0, 1}));  // a cell with itself
    EXPECT_EQ(rel(3, 9, 3, 2), (std::pair{7, 2}));
    EXPECT_EQ(rel(3, 9, 12, 9), (std::pair{-9, 0}));
    EXPECT_EQ(rel(0, 0, 19, 19), (std::pair{-19, 1}));
}

TEST(BoardModel, LineRelationStepsFromJToI) {
    const Engine& e = built();
    for (int i = 0; i < CELLS; ++i)
        for (int j = 0; j < CELLS; ++j) {
            LineRelation r = line_relation(i, j);
            int dx = i % 20 - j % 20, dy = i / 20 - j / 20;
            bool common = dx == 0 || dy == 0 || dx == dy || dx == -dy;
            if (!common) {
                ASSERT_EQ(r.distance, 21);
                ASSERT_EQ(r.dir, 0);
                continue;
            }
            ASSERT_LE(std::abs(r.distance), 19);
            // For example (5, 5) is 105 and (2, 2) is 42, and 42 + 3 * 21 = 105. A cell paired
            // with itself passes with any direction, since distance 0 cancels the step; the case
            // table above is what fixes its direction at 1.
            ASSERT_EQ(i, j + r.distance * e.tables.dir_step[r.dir]) << i << " " << j;
        }
}

TEST(DerivedTables, BitCount) {
    const Engine& e = built();
    for (int m = 0; m < 256; ++m) EXPECT_EQ(e.tables.bit_count[m], std::popcount(static_cast<unsigned>(m)));
}

// Reads only as many rows as the mask has bits, so the tests say nothing about the rows behind
// them.
std::vector<int> offsets(const Engine& e, int m) {
    std::vector<int> r;
    for (int row = 0; row < e.tables.bit_count[m]; ++row) r.push_back(e.tables.mask_offsets[row][m]);
    return r;
}

// Bits 3 down to 0 stand for offsets 1 to 4, bits 4 to 7 for -1 to -4. The list runs from near to
// far with the negative offset first at equal distance: 63 has bits 0 to 5 set and gives -1, 1,
// -2, 2, 3, 4.
TEST(DerivedTables, MaskOffsets) {
    const Engine& e = built();
    EXPECT_EQ(offsets(e, 255), (std::vector<int>{-1, 1, -2, 2, -3, 3, -4, 4}));
    EXPECT_EQ(offsets(e, 15), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(offsets(e, 63), (std::vector<int>{-1, 1, -2, 2, 3, 4}));
    EXPECT_EQ(offsets(e, 8), (std::vector<int>{1}));
    EXPECT_EQ(offsets(e, 0), (std::vector<int>{}));
    EXPECT_EQ(offsets(e, 0xF0), (std::vector<int>{-1, -2, -3, -4}));
    EXPECT_EQ(offsets(e, 0x81), (std::vector<int>{-4, 4}));
}

TEST(DerivedTables, MaskOffsetsListEveryMarkedCellOnce) {
    const Engine& e = built();
    for (int m = 0; m < 256; ++m) {
        int rebuilt = 0;
        for (int o : offsets(e, m)) {
            // Turns an offset back into its bit: -1 gives 4, -4 gives 7, 1 gives 3, 4 gives 0. A
            // repeated offset fails the bit test below, a missing one the final comparison.
            int bit = o < 0 ? 3 - o : 4 - o;
            EXPECT_EQ(rebuilt >> bit & 1, 0) << m;
            rebuilt |= 1 << bit;
        }
        EXPECT_EQ(rebuilt, m);
    }
}

// A delta is an offset already multiplied by the direction's step, so adding it to a cell index
// gives the marked cell.
TEST(DerivedTables, MaskCellDelta) {
    const Engine& e = built();
    for (int r = 0; r < 8; ++r)
        for (int m = 0; m < 256; ++m)
            for (int d = 0; d < 4; ++d)
                if (r < e.tables.bit_count[m]) {
                    ASSERT_EQ(e.tables.mask_cell_delta[r][m][d], e.tables.mask_offsets[r][m] * e.tables.dir_step[d]);
                }
    EXPECT_EQ(e.tables.mask_cell_delta[0][255][1], -21);
    // The last row of the full mask is offset 4, and 4 * 19 = 76.
    EXPECT_EQ(e.tables.mask_cell_delta[7][255][3], 76);
}

TEST(DerivedTables, CategoryLists) {
    const Engine& e = built();
    auto lists = [&](int c) { return std::pair<int, int>{e.tables.own_list_of_category[c], e.tables.opp_list_of_category[c]}; };
    EXPECT_EQ(lists(0), (std::pair{1, 2}));
    EXPECT_EQ(lists(5), (std::pair{17, 17}));
    EXPECT_EQ(lists(23), (std::pair{5, 8}));
    EXPECT_EQ(lists(47), (std::pair{15, 16}));
    using P = std::pair<int, int>;
    // The tens digit picks the pair, and the units digit matters only below 10 and at 22, 23 and
    // 33: 22 gives (4, 7) but 24 gives (10, 12). Unit 0 skips the last check because category 0
    // has lists of its own, (1, 2).
    for (int u = 0; u < 10; ++u) {
        P two = u == 2 ? P{4, 7} : u == 3 ? P{5, 8} : P{10, 12};
        P three = u == 3 ? P{9, 11} : P{13, 14};
        EXPECT_EQ(lists(10 + u), P(3, 6));
        EXPECT_EQ(lists(20 + u), two);
        EXPECT_EQ(lists(30 + u), three);
        if (u != 0) {
            EXPECT_EQ(lists(u), P(17, 17));
        }
    }
    for (int c = 40; c < 100; ++c) EXPECT_EQ(lists(c), (std::pair{15, 16}));
}

TEST(DerivedTables, SentinelsAndThreshold) {
    const Engine& e = built();
    // Index 400 is one past the last cell, so the score arrays need CELLS + 1 entries.
    EXPECT_EQ(e.pos.score_x[400], SCORE_SENTINEL);
    EXPECT_EQ(e.pos.score_o[400], SCORE_SENTINEL);
    EXPECT_EQ(e.tables.candidate_threshold, 22);
    EXPECT_EQ(e.gen.cell_mark[400], 0);  // untouched by the build
}

TEST(Tables, MadeFromTheProgramsBlocks) {
    FixedPlatform platform;
    const auto t = make_tables(&platform);
    EXPECT_EQ(t->missing_block, nullptr);
    EXPECT_EQ(t->line_class[0], 78);
    EXPECT_NE(t->book, nullptr);
    EXPECT_EQ(t->line_value[0], 3);  // class 78: an open one and a one
}

}  // namespace
