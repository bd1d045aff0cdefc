// The root search and the search entry on real positions: the decided roots played
// without a search, the time limit running out in the first root move, the book rules,
// the second-move bonus, the promotion of the winning follow-up after a four, and the
// leaf width set by the move number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "driver/files.h"
#include "driver/run.h"
#include "movegen/generator.h"
#include "search/move_order.h"
#include "search/node.h"
#include "search/root.h"
#include "tests/search_support.h"
#include "tests/threats_support.h"

namespace pentad {
namespace {

using test::cell_at;
using test::SearchEngine;

// The root candidates as the root call of the generator gives them.
CellList<MOVE_LIST_CAPACITY> root_candidates(Engine& e, int side) {
    CellList<MOVE_LIST_CAPACITY> list{};
    const int16_t zeros[3] = {0, 0, 0};
    GenRequest& req = e.gen.gen_request;
    req.side = side;
    req.budget = e.search.root_budget;
    req.ply = 0;
    req.moves = list.data();
    req.path_counts = zeros;
    gen_moves_for(e, req);
    return list;
}

int position_of(const int16_t* list, int cell) {
    for (int i = 1; i <= list[0]; ++i)
        if (list[i] == cell) return i;
    return -1;
}

// The value the root search gives a cell when it searches it first: the same node
// search call, on a fresh engine set up by setup.
template <class Setup>
int32_t first_root_move_value(Setup&& setup, int side, int cell) {
    SearchEngine t;
    setup(t);
    t.e.search.root_side = side;
    Line line;
    for (int16_t& x : line.e) x = -1;
    line[0] = 0;
    line[1] = static_cast<int16_t>(cell);
    LineCounts counts{};
    counts.wide_counts[side] = 1;
    return -search_node(t.e, {cell, side ^ 3, 1}, {LOSS_SCORE, WIN_SCORE}, t.e.search.root_budget, line, counts).value;
}

// A clock that moves on by 1 ms every time it is read.
struct TickingPlatform : FixedPlatform {
    int64_t elapsed_ms() override { return now_ms++; }
};

TEST(RootSearch, DecidedRootsArePlayedWithoutASearch) {
    struct Case {
        const char* name;
        const char* stones;
        std::vector<int> moves;  // acceptable moves; empty: the first cell examined
    };
    const Case cases[] = {
        {"own open four: the five", "X5,5 X6,5 X7,5 X8,5 O2,17 O17,2 O17,17 O15,15",
         {cell_at(4, 5), cell_at(9, 5)}},
        {"the opponent's four: the only block", "O5,5 O6,5 O7,5 O8,5 X4,5 X15,15 X2,17 X17,2", {cell_at(9, 5)}},
        {"two open threes of the opponent: nothing defends",
         "X3,3 X16,16 X3,16 X16,3 O5,10 O6,10 O7,10 O12,5 O12,6 O12,7", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchEngine t;
        Engine& e = t.e;
        t.play(c.stones);
        e.game.move_number = 9;
        search_root(e, SIDE_X);
        EXPECT_EQ(e.search.nodes, 0u);
        EXPECT_EQ(e.search.root_searched, 0);
        EXPECT_EQ(e.search.best_line[0], 1);
        const int move = e.search.best_line[1];
        if (c.moves.empty()) {
            EXPECT_EQ(e.search.root_moves[0], 0);
            EXPECT_EQ(move, e.gen.excluded_cells[1]);
            EXPECT_EQ(e.pos.board[move], EMPTY);
        } else {
            EXPECT_NE(std::find(c.moves.begin(), c.moves.end(), move), c.moves.end()) << move;
        }
    }
}

TEST(RootSearch, TimeLimitInTheFirstRootMovePlaysThatMove) {
    SearchEngine t;
    Engine& e = t.e;
    TickingPlatform clock;
    e.platform = &clock;
    t.play(test::first_stones(test::GAME_A, 16));
    e.game.move_number = 17;
    const int first = root_candidates(e, SIDE_X)[1];
    const test::BoardSnapshot before(e);

    e.limits.no_time_limit = 0;
    e.limits.time_limit_ms = 5;  // runs out a few clock readings into the first root move
    search_root(e, SIDE_X);
    EXPECT_EQ(e.search.best_line[1], first);
    EXPECT_EQ(e.search.best_score, LOSS_SCORE);  // the cut value is alpha, still above the start
    EXPECT_EQ(e.search.root_searched, 1);
    EXPECT_LT(e.search.nodes, 200u);  // every node stopped after its first child
    EXPECT_TRUE(before.same_as(e));
    EXPECT_EQ(e.search.depth_limit, 21);
    EXPECT_EQ(e.search.extension_count, 0);
}

// X to move against O's open three in row 9; the book names the far corner (0,19),
// which loses at once to O's straight four.
struct BookAgainstOpenThree : ::testing::Test {
    SearchEngine t;
    Engine& e = t.e;
    const int book_move = cell_at(0, 19);
    BookAgainstOpenThree() {
        t.play("O7,9 O8,9 O9,9 X8,10 X3,3 X16,3");
        e.search.root_budget = 300;
        e.game.move_number = 7;
        e.game.game_record[7] = static_cast<int16_t>(book_move);
        e.game.book_hit = 1;
        e.game.cell_bonus[book_move] = 1000;
    }
};

TEST_F(BookAgainstOpenThree, StrictBookMoveIsPlayedEvenWhenItLoses) {
    e.game.strict_opening = 1;
    search_root(e, SIDE_X);
    EXPECT_EQ(e.search.best_line[1], book_move);
    EXPECT_EQ(e.search.best_score, 31999);
    EXPECT_EQ(e.search.root_moves[1], book_move);  // the book move was added in front
}

TEST_F(BookAgainstOpenThree, BonusBookMoveWithALostValueGetsNoBonus) {
    e.game.strict_opening = 0;
    search_root(e, SIDE_X);
    EXPECT_NE(e.search.best_line[1], book_move);
    EXPECT_GT(e.search.best_score, -20000);
}

TEST(RootSearch, BookBonusLeadsWithItsValue) {
    // A quiet middle game. The book names a candidate that the search alone does not
    // choose and whose own value is not decided; with a bonus of 10000 it leads with its
    // value plus the bonus, which no later candidate's own value reaches.
    auto setup = [](SearchEngine& t) {
        t.play(test::first_stones(test::GAME_A, 10));
        t.e.search.root_budget = 300;
        t.e.game.move_number = 11;
        t.e.game.strict_opening = 0;
    };
    SearchEngine plain;
    setup(plain);
    const auto candidates = root_candidates(plain.e, SIDE_X);
    search_root(plain.e, SIDE_X);

    int book_move = -1;
    int32_t book_value = 0;
    for (int i = candidates.count(); i >= 1 && book_move < 0; --i) {
        if (candidates[i] == plain.e.search.best_line[1]) continue;
        const int32_t v = first_root_move_value(setup, SIDE_X, candidates[i]);
        if (std::abs(v) < 20000 && v + 10000 > plain.e.search.best_score) book_move = candidates[i], book_value = v;
    }
    ASSERT_GE(book_move, 0);

    SearchEngine booked;
    setup(booked);
    booked.e.game.game_record[11] = static_cast<int16_t>(book_move);
    booked.e.game.book_hit = 1;
    booked.e.game.cell_bonus[book_move] = 10000;
    search_root(booked.e, SIDE_X);
    EXPECT_EQ(booked.e.search.best_line[1], book_move);
    EXPECT_EQ(booked.e.search.best_score, book_value + 10000);
}

TEST(RootSearch, SecondMoveBonusRaisesTheBar) {
    // Move 2, one X stone: the first candidate with a bonus of 5000 holds, its value
    // plus the bonus being the bar no later candidate's own value reaches.
    auto setup = [](SearchEngine& t) {
        t.play("X9,9");
        t.e.search.root_budget = 2000;
        t.e.game.move_number = 2;
    };
    SearchEngine probe;
    setup(probe);
    const int first = root_candidates(probe.e, SIDE_O)[1];
    const int32_t v1 = first_root_move_value(setup, SIDE_O, first);
    ASSERT_LT(std::abs(v1), 20000);

    SearchEngine t;
    setup(t);
    t.e.game.cell_bonus[first] = 5000;
    search_root(t.e, SIDE_O);
    EXPECT_EQ(t.e.search.best_line[1], first);
    EXPECT_EQ(t.e.search.best_score, v1 + 5000);
}

TEST(RootSearch, WinningFollowUpAfterAFourIsSearchedNext) {
    // X's (5,8) makes a four in column 5; O must block at (5,6); then X's (5,10) wins
    // (a four with a three). The root's generator does not see the combination, and
    // (5,10) stands late in its list. The book puts (5,8) first.
    SearchEngine t;
    Engine& e = t.e;
    t.play("X8,7 O11,11 X5,5 O13,10 X5,9 O14,9 X12,7 O11,7 X12,13 O9,5 X5,7 O8,10 X7,10 O10,14 X9,6 O12,6");
    e.search.root_budget = 100;
    e.game.move_number = 17;
    e.game.strict_opening = 0;
    const int four = cell_at(5, 8), block = cell_at(5, 6), win = cell_at(5, 10);
    e.game.game_record[17] = static_cast<int16_t>(four);
    e.game.book_hit = 1;
    e.game.cell_bonus[four] = 1000;

    auto before = root_candidates(e, SIDE_X);
    ASSERT_FALSE(e.gen.win_found);
    move_to_front(before.data(), four);
    ASSERT_GT(position_of(before.data(), win), 2);

    search_root(e, SIDE_X);
    EXPECT_EQ(e.search.root_moves[1], four);
    EXPECT_EQ(e.search.root_moves[2], win);
    EXPECT_EQ(e.search.best_line[1], four);
    EXPECT_EQ(e.search.best_line[0], 2);      // the win at ply 3 is not counted
    EXPECT_EQ(e.search.best_line[2], block);
    EXPECT_EQ(e.search.best_line[3], win);
    EXPECT_EQ(e.search.best_score, 31998);    // decided: the book bonus is not added
}

TEST(Think, SideAndLeafWidthFollowTheMoveNumber) {
    struct Case {
        int stones;
        int side;
        int leaf_width;
    };
    for (const Case& c : {Case{10, SIDE_X, 12}, Case{11, SIDE_O, 16}}) {
        FixedPlatform platform;
        test::OwnedEngine engine(&platform);
        Engine& e = *engine;
        read_board_text(e, test::board_text_of(test::first_stones(test::GAME_A, c.stones).c_str()));
        e.game.side_letter = c.stones % 2 == 0 ? 'x' : 'o';
        e.limits.turn_time_s = 30;
        e.limits.game_time_ms = 180000;
        ASSERT_EQ(prepare_position(e), nullptr);
        ASSERT_EQ(e.game.move_number, c.stones + 1);
        e.search.root_budget_override = 200;
        e.limits.no_time_limit = 1;
        think(e);
        EXPECT_EQ(e.search.think_ran, 1);
        EXPECT_EQ(e.search.root_side, c.side);
        EXPECT_EQ(e.search.leaf_width, c.leaf_width) << "move " << e.game.move_number;
        EXPECT_EQ(e.search.root_budget, 200);
        EXPECT_EQ(e.limits.time_limit_ms, 20000);  // 10 or 11 stones, the default limits
        EXPECT_EQ(e.pos.board[e.search.best_line[1]], EMPTY);
    }
}

// A quiet root (no cell scores above the threshold for the side to move) examines no
// cell: the run plays the most central empty cell, not cell 0 left over in the list.
// The board is full but for the corner (0, 0) and (10, 10), in a pattern whose lines hold
// both colours within two cells everywhere, so every line through an empty cell is dead.
TEST(RootSearch, QuietRootPlaysTheMostCentralEmptyCell) {
    FixedPlatform platform;
    test::OwnedEngine engine(&platform);
    Engine& e = *engine;
    for (int c = 0; c < CELLS; ++c) e.game.board_letters[c] = (c % 20 + 2 * (c / 20)) % 4 < 2 ? 'X' : 'O';
    e.game.board_letters[cell_at(0, 0)] = '-';    // an X
    e.game.board_letters[cell_at(10, 10)] = '-';  // an O
    e.game.side_letter = 'x';
    e.limits.turn_time_s = 30;
    e.limits.game_time_ms = 180000;
    e.limits.no_time_limit = 1;
    EXPECT_EQ(decide_move(e, stdout), cell_at(10, 10));
    EXPECT_EQ(e.gen.quiet_position, 1);
    EXPECT_EQ(e.search.nodes, 0u);
}

}  // namespace
}  // namespace pentad
