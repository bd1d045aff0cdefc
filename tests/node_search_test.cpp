// The node search on real positions: the immediate results and their mate-distance
// values, the leaf value and its noise, the horizon and distance cut, the budget given
// to the children, what the line buffer records at the deepest recorded plies, the four
// flag, and that a search leaves the board and the search state as it found them.
#include <gtest/gtest.h>

#include <cstring>

#include "common/random.h"
#include "search/node.h"
#include "tests/search_support.h"
#include "tests/threats_support.h"

namespace pentad {
namespace {

using test::cell_at;
using test::SearchEngine;

constexpr int16_t UNTOUCHED = 77;

// X has an open four in row 5; O's stones are scattered. The searched move is O's (15,15).
constexpr const char* OPEN_FOUR_X = "X5,5 X6,5 X7,5 X8,5 O2,17 O17,2 O17,17";
// O has two open threes far apart and X no four: no single move defends. O's last stone
// (12,7) is the searched move.
constexpr const char* TWO_OPEN_THREES_O = "X3,3 X16,16 X3,16 X16,3 O5,10 O6,10 O7,10 O12,5 O12,6 O12,7";

struct NodeSearch : ::testing::Test {
    SearchEngine t;
    Engine& e = t.e;
    const LineCounts counts{{0, 0, 0}, {0, 1, 0}};  // X is the root side
    Line line;

    NodeSearch() { fill_line(UNTOUCHED); }
    void fill_line(int16_t v) {
        for (int16_t& x : line.e) x = v;
    }
    // Plays all stones but the last, which is the move the node searches.
    int prepare(const std::string& stones) {
        auto all = test::parse_stones(stones.c_str());
        const test::Stone last = all.back();
        all.pop_back();
        for (const auto& s : all) place_stone(e, s.cell, s.side);
        return last.cell;
    }
    int32_t search(int move, int side, int depth, int32_t alpha, int32_t beta, int32_t budget,
                   uint8_t* flag_out = nullptr) {
        const NodeResult r = search_node(e, {move, side, depth}, {alpha, beta}, budget, line, counts);
        if (flag_out) *flag_out = r.made_four ? 1 : 0;
        return r.value;
    }
};

TEST_F(NodeSearch, WinAtDepthThreeScoresByDistanceAndRecordsTheWinningMove) {
    const int move = prepare(std::string(OPEN_FOUR_X) + " O15,15");
    line[0] = 2;
    const test::BoardSnapshot before(e);
    uint8_t flag = 0;
    EXPECT_EQ(search(move, SIDE_X, 3, LOSS_SCORE, WIN_SCORE, 1000, &flag), 31997);
    EXPECT_EQ(e.search.nodes, 1u);
    EXPECT_EQ(flag, 0);  // O's move made no four
    EXPECT_TRUE(line[4] == cell_at(4, 5) || line[4] == cell_at(9, 5)) << line[4];
    EXPECT_EQ(line[0], 2);  // the count is not raised
    for (int i = 1; i < 64; ++i)
        if (i != 4) {
            EXPECT_EQ(line[i], UNTOUCHED) << i;
        }
    EXPECT_TRUE(before.same_as(e));
}

TEST_F(NodeSearch, NoMoveScoresAsALossAtItsDepth) {
    const int move = prepare(TWO_OPEN_THREES_O);
    const test::BoardSnapshot before(e);
    EXPECT_EQ(search(move, SIDE_X, 4, LOSS_SCORE, WIN_SCORE, 500), -31996);
    EXPECT_EQ(e.search.nodes, 1u);
    EXPECT_TRUE(before.same_as(e));
    for (int16_t v : line.e) EXPECT_EQ(v, UNTOUCHED);
}

TEST_F(NodeSearch, QuietNodeIsADraw) {
    // Every line of the board holds both colours: no empty cell can still make five.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool hole = (x == 3 && y == 3) || (x == 10 && y == 10) || (x == 16 && y == 5) || (x == 5 && y == 16);
            if (!hole) place_stone(e, cell_at(x, y), (x + 2 * y) % 4 < 2 ? SIDE_X : SIDE_O);
        }
    const test::BoardSnapshot before(e);
    EXPECT_EQ(search(cell_at(10, 10), SIDE_X, 6, -100, 100, 5000), 0);
    EXPECT_EQ(e.search.nodes, 1u);
    EXPECT_TRUE(before.same_as(e));
}

TEST_F(NodeSearch, LeafValueIsTheStaticValueWithinAHundred) {
    // A quiet opening position and a budget below 10: the node is a leaf. The noise is
    // 100 - rand16() mod 201; seeds are picked that give both ends of the range.
    const int move = prepare(test::first_stones(test::GAME_A, 10));
    int found_low = 0, found_high = 0;
    for (uint32_t seed = 1; seed < 200000 && !(found_low && found_high); ++seed) {
        uint32_t probe_state = seed;
        const uint32_t r = rand16(probe_state) % 201;
        const bool wanted = (r == 0 && !found_low) || (r == 200 && !found_high) || seed < 5;
        if (!wanted) continue;
        seed_rand16(e, seed);
        const int32_t v = search(move, SIDE_X, 6, LOSS_SCORE, WIN_SCORE, 5);
        ASSERT_TRUE(e.gen.leaf_node);
        EXPECT_EQ(v, e.gen.leaf_eval + 100 - static_cast<int32_t>(r)) << "seed " << seed;
        EXPECT_LE(v, e.gen.leaf_eval + 100);
        EXPECT_GE(v, e.gen.leaf_eval - 100);
        if (r == 0) found_low = 1;
        if (r == 200) found_high = 1;
    }
    EXPECT_TRUE(found_low && found_high);
}

TEST_F(NodeSearch, HorizonAndDistanceCut) {
    // A middle game with no immediate result for X; each case starts from a fresh count.
    const int move = prepare(test::first_stones(test::GAME_A, 16));
    struct Case {
        int depth;
        int32_t alpha, beta;
        bool searched;
        int32_t value;  // when not searched
    };
    const Case cases[] = {
        {21, 0, 5, false, 0},                  // past the limit with a live window: cut at alpha
        {21, -31990, 32000, true, 0},          // alpha is a loss beyond the limit: goes on
        {5, -32000, -31995, false, -31995},    // beta - depth reaches -32000, beta is a loss by then
        {5, 31995, 32000, false, 31995},       // alpha + depth reaches 32000
        {20, -100, 100, true, 0},              // inside the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " window " << c.alpha << ".." << c.beta);
        e.search.nodes = 0;
        const test::BoardSnapshot before(e);
        const int32_t v = search(move, SIDE_X, c.depth, c.alpha, c.beta, 1000);
        if (c.searched) {
            EXPECT_GT(e.search.nodes, 1u);
        } else {
            EXPECT_EQ(e.search.nodes, 1u);
            EXPECT_EQ(v, c.value);
        }
        EXPECT_TRUE(before.same_as(e));
        EXPECT_EQ(e.search.depth_limit, 21);
        EXPECT_EQ(e.search.extension_count, 0);
    }
}

TEST_F(NodeSearch, ChildBudget) {
    struct Case {
        int32_t budget;
        int count;
        bool forced;
        int32_t defence_count;
        int32_t expected;
    };
    const Case cases[] = {
        {500000, 10, false, 1, 71428},   // width 7
        {500000, 9, true, 2, 100000},    // forced: min(7, 9, 2 + 7 / 2) = 5
        {500000, 10, true, 1, 100000},   // forced: 1 + 9 / 2 = 5
        {500000, 2, true, 5, 250000},    // more defence cells than moves: the count decides
        {500000, 1, true, 1, 500000},    // a single forced block keeps the whole budget
        {500000, 3, false, 1, 166666},   // fewer moves than the width
        {20, 10, false, 1, 6},           // width 3
        // the chain of a root move's line with ten moves at every node
        {71428, 10, false, 1, 10204},
        {10204, 10, false, 1, 1700},
        {1700, 10, false, 1, 340},
        {340, 10, false, 1, 68},
        {68, 10, false, 1, 17},
        {17, 10, false, 1, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(child_budget(e, c.budget, c.count, c.forced, c.defence_count), c.expected)
            << c.budget << " " << c.count << " " << c.forced << " " << c.defence_count;
}

TEST_F(NodeSearch, LineRecordsPliesOneToTwentyOnly) {
    const int move = prepare(test::first_stones(test::GAME_A, 16));
    // A searched node at depth 19 records its best move as ply 20.
    fill_line(UNTOUCHED);
    search(move, SIDE_X, 19, LOSS_SCORE, WIN_SCORE, 200);
    EXPECT_EQ(line[0], 20);
    EXPECT_NE(line[20], UNTOUCHED);
    EXPECT_EQ(line[21], UNTOUCHED);
    // At depth 20 nothing is written, neither the count nor ply 21.
    fill_line(UNTOUCHED);
    search(move, SIDE_X, 20, LOSS_SCORE, WIN_SCORE, 200);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(line[i], UNTOUCHED) << i;
}

TEST(NodeSearchWin, WinRecordedUpToPlyTwenty) {
    for (int depth : {19, 20}) {
        SearchEngine t;
        Engine& e = t.e;
        t.play(OPEN_FOUR_X);
        Line line;
        for (int16_t& x : line.e) x = UNTOUCHED;
        EXPECT_EQ(search_node(e, {cell_at(15, 15), SIDE_X, depth}, {LOSS_SCORE, WIN_SCORE}, 1000, line, LineCounts{})
                      .value,
                  WIN_SCORE - depth);
        if (depth == 19) {
            EXPECT_NE(line[20], UNTOUCHED);
        }
        EXPECT_EQ(line[21], UNTOUCHED);
        EXPECT_EQ(line[0], UNTOUCHED);
    }
}

TEST_F(NodeSearch, FlagTellsTheCallerThatItsMoveMadeAFour) {
    // X's (8,5) makes a four closed by O at (4,5): O must block at (9,5).
    const int move = prepare("X5,5 X6,5 X7,5 O4,5 O15,15 O16,2 X8,5");
    uint8_t flag = 0;
    search(move, SIDE_O, 2, LOSS_SCORE, WIN_SCORE, 1000, &flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(line[3], cell_at(9, 5));  // the block, the only move
    // The same stones, X's last move elsewhere: no four.
    SearchEngine other;
    other.play("X5,5 X6,5 X7,5 O4,5 O15,15 O16,2");
    Line l2{};
    const NodeResult r = search_node(other.e, {cell_at(12, 14), SIDE_O, 2}, {LOSS_SCORE, WIN_SCORE}, 1000, l2, counts);
    EXPECT_FALSE(r.made_four);
}

TEST_F(NodeSearch, SharpSearchRestoresBoardAndSearchState) {
    // Deep enough for fours, extensions and forced lines.
    const int move = prepare(test::first_stones(test::GAME_A, 30));
    const test::BoardSnapshot before(e);
    const int32_t v = search(move, SIDE_X, 1, LOSS_SCORE, WIN_SCORE, 20000);
    EXPECT_GT(v, LOSS_SCORE);
    EXPECT_GT(e.search.nodes, 100u);
    EXPECT_TRUE(before.same_as(e));
    EXPECT_EQ(e.search.depth_limit, 21);
    EXPECT_EQ(e.search.extension_count, 0);
    EXPECT_GE(line[0], 2);  // a line below the node was recorded
}

TEST_F(NodeSearch, MoveReachingBetaEndsTheLoop) {
    // A quiet position and a budget of 30: the children get 7 each and are leaves.
    const int move = prepare(test::first_stones(test::GAME_A, 10));
    const test::BoardSnapshot before(e);
    const int32_t wide = search(move, SIDE_X, 3, LOSS_SCORE, WIN_SCORE, 30);
    const uint64_t all_children = e.search.nodes;
    EXPECT_GT(all_children, 3u);
    EXPECT_GT(wide, -20000);
    // With beta far below any leaf value the first child already reaches it, and its
    // own value is returned.
    e.search.nodes = 0;
    const int32_t cut = search(move, SIDE_X, 3, LOSS_SCORE, -25000, 30);
    EXPECT_EQ(e.search.nodes, 2u);
    EXPECT_GE(cut, -25000);
    EXPECT_TRUE(before.same_as(e));
}

TEST_F(NodeSearch, FoursThatBeatAlphaAreSearchedAgain) {
    // A sharp middle game: the same search with extensions barred (two already open on
    // the path) and the same noise visits a different tree.
    const int move = prepare(test::first_stones(test::GAME_A, 30));
    seed_rand16(e, 1);
    search(move, SIDE_X, 1, LOSS_SCORE, WIN_SCORE, 5000);
    const uint64_t with_extensions = e.search.nodes;
    e.search.nodes = 0;
    seed_rand16(e, 1);  // the same leaf noise
    e.search.extension_count = 2;
    search(move, SIDE_X, 1, LOSS_SCORE, WIN_SCORE, 5000);
    EXPECT_EQ(e.search.extension_count, 2);
    EXPECT_EQ(e.search.depth_limit, 21);
    EXPECT_NE(e.search.nodes, with_extensions);
}

TEST(MakesFour, ByLineClass) {
    SearchEngine t;
    Engine& e = t.e;
    t.play("X5,5 X6,5 X7,5 X8,5 X5,9 X6,9 X7,9 O4,9 X12,12 X13,13 O15,2");
    struct Case {
        int x, y, side;
        bool four;
    };
    const Case cases[] = {
        {9, 5, SIDE_X, true},    // five
        {8, 9, SIDE_X, true},    // four, closed by O at (4,9)
        {4, 5, SIDE_X, true},    // five on the other side
        {14, 14, SIDE_X, false}, // open three
        {9, 5, SIDE_O, false},   // nothing for O
        {10, 9, SIDE_X, false},  // two stones and a gap, no four
    };
    for (const Case& c : cases)
        EXPECT_EQ(makes_four(e, cell_at(c.x, c.y), c.side), c.four) << c.x << "," << c.y << " side " << c.side;
}

}  // namespace
}  // namespace pentad
