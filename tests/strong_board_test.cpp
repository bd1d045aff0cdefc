// The strong brain's board: the incremental state after any sequence of plays and undos
// equals the state of a board set up from scratch with the same stones, and the threat
// reading of a few shapes on the real board, edges included.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "strong/board.h"
#include "tests/strong_support.h"

namespace pentad::strong {
namespace {

using test::picture_board;
using test::sq;

// Everything the board keeps, compared cell by cell.
void expect_same(const Board& a, const Board& b, const char* where) {
    ASSERT_EQ(a.hash(), b.hash()) << where;
    ASSERT_EQ(a.side_to_move(), b.side_to_move()) << where;
    for (int side = 0; side < SIDES; ++side) {
        for (int p = 0; p < PHASES; ++p) {
            ASSERT_EQ(a.sums().own[p][side], b.sums().own[p][side]) << where;
            ASSERT_EQ(a.sums().their[p][side], b.sums().their[p][side]) << where;
            ASSERT_EQ(a.sums().pair[p][side], b.sums().pair[p][side]) << where;
        }
        for (int t = 0; t < THREATS; ++t) ASSERT_EQ(a.count(side, Threat(t)), b.count(side, Threat(t))) << where << " " << t;
    }
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const Sq s = make_sq(x, y);
            ASSERT_EQ(a.at(s), b.at(s)) << where;
            ASSERT_EQ(a.candidate(s), b.candidate(s)) << where;
            if (!a.empty(s)) continue;
            for (int side = 0; side < SIDES; ++side) {
                ASSERT_EQ(a.threat(s, side), b.threat(s, side)) << where << " " << x << "," << y;
                ASSERT_EQ(a.value(s, side), b.value(s, side)) << where;
                ASSERT_EQ(a.combo(s, side), b.combo(s, side)) << where;
                for (int d = 0; d < DIRS; ++d) ASSERT_EQ(a.shape(s, side, d), b.shape(s, side, d)) << where;
            }
        }
    for (int side = 0; side < SIDES; ++side)
        for (int t = FIRST_TRACKED; t < THREATS; ++t) {
            Sq mine[CELLS], theirs[CELLS];
            const int n = a.find_all(side, Threat(t), mine, CELLS);
            ASSERT_EQ(n, b.find_all(side, Threat(t), theirs, CELLS)) << where;
            for (int i = 0; i < n; ++i) ASSERT_EQ(mine[i], theirs[i]) << where;
            ASSERT_EQ(n, a.count(side, Threat(t))) << where;
        }
}

// A fresh board with the same stones and side to move as b.
std::unique_ptr<Board> rebuilt(const Board& b) {
    uint8_t stones[CELLS];
    for (int c = 0; c < CELLS; ++c) stones[c] = static_cast<uint8_t>(b.at(cell_to_sq(c)));
    auto fresh = std::make_unique<Board>();
    fresh->set_position(stones, b.side_to_move());
    return fresh;
}

TEST(StrongBoard, PlaysAndUndosKeepTheStateOfAFreshBoard) {
    std::mt19937 rng(7);
    for (int game = 0; game < 6; ++game) {
        auto b = std::make_unique<Board>();
        auto start = rebuilt(*b);
        // Stones anywhere, or crowded into the centre or against an edge, where the
        // windows are cut.
        std::uniform_int_distribution<int> pick(0, CELLS - 1);
        int played = 0;
        while (played < 60) {
            const int cell = game % 2 ? pick(rng) : 20 * (6 + pick(rng) % 8) + (game % 3 ? 6 + pick(rng) % 8 : pick(rng) % 10);
            const Sq s = cell_to_sq(cell);
            if (!b->empty(s)) {
                if (pick(rng) % 3 == 0 && b->plays()) b->undo(), --played;  // take some back too
                continue;
            }
            b->play(s);
            ++played;
            if (played % 15 == 0) expect_same(*b, *rebuilt(*b), "after plays");
        }
        while (b->plays()) b->undo();
        expect_same(*b, *start, "after every undo");
    }
}

// The sums the evaluation reads, counted again cell by cell from the weights; the sums
// before a play are those of the board a ply before.
TEST(StrongBoard, EvalSumsAreTheWeightsOverTheEmptyCells) {
    std::mt19937 rng(3);
    const Weights& w = default_weights();
    auto b = std::make_unique<Board>();
    for (int played = 0; played < 40;) {
        const Sq s = cell_to_sq(20 * (5 + static_cast<int>(rng() % 10)) + 5 + static_cast<int>(rng() % 10));
        if (!b->empty(s)) continue;
        const EvalSums before = b->sums();
        b->play(s);
        ++played;
        EXPECT_EQ(b->sums_before().own[0][0], before.own[0][0]);
        EXPECT_EQ(b->sums_before().pair[1][1], before.pair[1][1]);
        EXPECT_EQ(b->stones_before(), b->stones() - 1);
        int32_t own[PHASES][SIDES] = {}, their[PHASES][SIDES] = {}, pair[PHASES][SIDES] = {};
        for (Sq c = 0; c < GRID; ++c) {
            if (!b->empty(c)) continue;
            for (int p = 0; p < PHASES; ++p)
                for (int side = 0; side < SIDES; ++side) {
                    own[p][side] += w.own[p][b->combo(c, side)];
                    their[p][side] += w.their[p][b->combo(c, side)];
                    pair[p][side] += w.pair[p][b->threat(c, side)][b->threat(c, other(side))];
                }
        }
        for (int p = 0; p < PHASES; ++p)
            for (int side = 0; side < SIDES; ++side) {
                ASSERT_EQ(b->sums().own[p][side], own[p][side]);
                ASSERT_EQ(b->sums().their[p][side], their[p][side]);
                ASSERT_EQ(b->sums().pair[p][side], pair[p][side]);
            }
    }
}

TEST(StrongBoard, ThreatsOfShapesOnTheBoard) {
    struct Case {
        test::Picture picture;
        int side;
        int x, y;
        Threat threat;
    } cases[] = {
        {{{"XXXX"}, 5, 5}, 0, 9, 5, THREAT_FIVE},
        {{{"XXXX"}, 5, 5}, 0, 4, 5, THREAT_FIVE},
        {{{"XXXX"}, 0, 5}, 0, 4, 5, THREAT_FIVE},            // the edge blocks one end only
        {{{".XXX."}, 5, 5}, 0, 5, 5, THREAT_WIN_FOUR},
        {{{"XXX."}, 0, 0}, 0, 3, 0, THREAT_FOUR},             // the edge closes the line
        {{{"X", ".", "X", "X"}, 19, 0}, 0, 19, 1, THREAT_FOUR},
        {{{"OXXX.", "....X", "....X"}, 4, 5}, 0, 8, 5, THREAT_FOUR_THREE},
        {{{"OXX.XX"}, 5, 5}, 0, 8, 5, THREAT_FIVE},
        {{{"OXXX.."}, 5, 5}, 0, 9, 5, THREAT_FOUR},
        {{{"OXXX.."}, 5, 5}, 1, 9, 5, THREAT_NONE},
        {{{"OXXX.O"}, 5, 5}, 0, 9, 5, THREAT_NONE},          // no room for a five
        {{{"XX.", "..X", "..X"}, 5, 7}, 0, 7, 7, THREAT_DOUBLE_THREE},
    };
    for (const Case& c : cases) {
        auto b = picture_board(c.picture);
        EXPECT_EQ(b->threat(sq(c.x, c.y), c.side), c.threat) << c.x << "," << c.y;
    }
}

}  // namespace
}  // namespace pentad::strong
