// Tests of the move generator on real positions: the exits of the decision ladder and
// their order, the leaf decision, the defence set, the width rules, and the board state
// being whole again after every call. Positions are given as the stones of the side to
// move and of its opponent and run for both sides, so that both generators are covered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "board/trial.h"
#include "movegen/gen_interface.h"
#include "movegen/generator.h"
#include "movegen/width.h"
#include "tests/support.h"

namespace pentad {
namespace {

using test::cell_at;
using test::TestEngine;
using Stones = std::initializer_list<std::pair<int, int>>;

struct Generator : ::testing::TestWithParam<int> {
    TestEngine t;
    Engine& e = t.e;
    int16_t moves[MOVE_LIST_CAPACITY + 1] = {};
    int16_t path_counts[3] = {0, 0, 0};
    GenRequest req{};

    int side() const { return GetParam(); }
    int opponent() const { return side() ^ 3; }

    Generator() { build_budget_thresholds(e); }

    void position(Stones own, Stones opp) {
        t.put(side(), own);
        t.put(opponent(), opp);
        e.search.root_side = side();
    }
    void zero_scores(Stones cells) {
        for (auto [x, y] : cells) {
            e.pos.score_x[cell_at(x, y)] = 0;
            e.pos.score_o[cell_at(x, y)] = 0;
        }
    }
    void run(int budget = 1000, int ply = 1, int16_t path0 = 0) {
        path_counts[0] = path0;
        req = GenRequest{};
        req.side = side();
        req.budget = budget;
        req.ply = ply;
        req.moves = moves;
        req.path_counts = path_counts;
        gen_moves_for(e, req);
    }
    int list_count(int l) const { return e.gen.threat_lists[l][0]; }
    bool in_list(int l, int x, int y) const {
        const auto& list = e.gen.threat_lists[l];
        return std::find(list.e + 1, list.e + 1 + list[0], cell_at(x, y)) != list.e + 1 + list[0];
    }
    std::vector<int> move_list() const { return std::vector<int>(moves + 1, moves + 1 + moves[0]); }
    bool lists_2_to_8_empty() const {
        for (int l = 2; l <= 8; ++l)
            if (list_count(l) != 0) return false;
        return true;
    }
};

INSTANTIATE_TEST_SUITE_P(BothSides, Generator, ::testing::Values(SIDE_X, SIDE_O),
                         [](const auto& info) { return info.param == SIDE_X ? "X" : "O"; });

// A quiet middle game: twos and open ones, no four or five point for either side.
const Stones QUIET_OWN = {{9, 9}, {10, 10}, {8, 11}, {12, 9}};
const Stones QUIET_OPP = {{10, 9}, {11, 11}, {9, 12}, {11, 8}};

TEST_P(Generator, FullBoardIsQuiet) {
    for (int c = 0; c < CELLS; ++c) place_stone(e, c, (c + c / 20 / 2) % 2 + 1);
    for (int l = 1; l <= LAST_THREAT_LIST; ++l) e.gen.threat_lists[l][0] = 5;
    moves[0] = 7;
    e.gen.leaf_node = 1;  // decided after the passes only: the quiet exit leaves it
    e.gen.win_found = e.gen.forced_reply = 1;
    e.gen.defence_count = 9;
    run();
    EXPECT_TRUE(e.gen.quiet_position);
    EXPECT_EQ(moves[0], 0);
    EXPECT_EQ(moves[1], -1);
    for (int l = 1; l <= LAST_THREAT_LIST; ++l) EXPECT_EQ(list_count(l), 0) << "list " << l;
    EXPECT_EQ(e.gen.excluded_cells[0], 0);
    EXPECT_FALSE(e.gen.win_found);
    EXPECT_FALSE(e.gen.forced_reply);
    EXPECT_EQ(e.gen.defence_count, 1);
    EXPECT_TRUE(e.gen.leaf_node);
}

TEST_P(Generator, OwnFiveComesBeforeTheBlock) {
    position({{5, 5}, {6, 5}, {7, 5}, {8, 5}}, {{5, 10}, {6, 10}, {7, 10}, {8, 10}});
    run();
    EXPECT_TRUE(e.gen.win_found);
    EXPECT_FALSE(e.gen.forced_reply);
    ASSERT_EQ(moves[0], 1);
    EXPECT_TRUE(moves[1] == cell_at(4, 5) || moves[1] == cell_at(9, 5)) << moves[1];
    EXPECT_EQ(moves[1], e.gen.threat_lists[OWN_FIVE][1]);
}

TEST_P(Generator, BlockComesBeforeAnOwnStraightFour) {
    position({{5, 5}, {6, 5}, {7, 5}, {4, 10}}, {{5, 10}, {6, 10}, {7, 10}, {8, 10}});
    run();
    EXPECT_GT(list_count(OWN_STRAIGHT_FOUR), 0);
    EXPECT_TRUE(e.gen.forced_reply);
    EXPECT_FALSE(e.gen.win_found);
    EXPECT_EQ(move_list(), (std::vector<int>{cell_at(9, 10)}));
}

TEST_P(Generator, OwnStraightFourWins) {
    position({{5, 5}, {6, 5}, {7, 5}, {4, 10}}, {{5, 10}, {6, 10}, {7, 10}, {12, 15}});
    run();
    EXPECT_TRUE(e.gen.win_found);
    ASSERT_EQ(moves[0], 1);
    EXPECT_EQ(moves[1], e.gen.threat_lists[OWN_STRAIGHT_FOUR][1]);
}

TEST_P(Generator, LeafNodeBelowBudgetTen) {
    position(QUIET_OWN, QUIET_OPP);
    e.search.leaf_width = 16;
    run(9, 3, 1);
    ASSERT_TRUE(lists_2_to_8_empty());
    EXPECT_TRUE(e.gen.leaf_node);
    EXPECT_EQ(req.width, 16);
    EXPECT_GT(moves[0], 3);
    EXPECT_LE(moves[0], 16);
    const int32_t leaf_value = e.gen.leaf_eval;

    e.gen.leaf_eval = 12345;
    run(10, 3, 1);
    EXPECT_FALSE(e.gen.leaf_node);
    EXPECT_EQ(req.width, 3);
    EXPECT_EQ(moves[0], 3);
    EXPECT_EQ(e.gen.leaf_eval, 12345) << "only the leaf selection writes leaf_eval";

    // The leaf value carries the root side's path term: the root side's counter,
    // weighed against the root side.
    path_counts[side()] = 2;
    run(9, 3, 1);
    EXPECT_EQ(e.gen.leaf_eval, leaf_value - 610);
    e.search.root_side = opponent();
    path_counts[side()] = 0;
    path_counts[opponent()] = 2;
    run(9, 3, 1);
    EXPECT_EQ(e.gen.leaf_eval, leaf_value + 610);
}

TEST_P(Generator, NoLeafWithAThreatInLists2To8) {
    // One open three of the opponent: OPP_STRAIGHT_FOUR is filled, budget 9 is not a leaf.
    position({{10, 0}, {0, 10}, {19, 10}}, {{3, 3}, {4, 3}, {5, 3}});
    run(9, 3, 1);
    EXPECT_GT(list_count(OPP_STRAIGHT_FOUR), 0);
    EXPECT_FALSE(e.gen.leaf_node);
}

// Own fours at (8,5), (9,5) in row 5 and (8,6), (9,6) in row 6; (8,5) and (8,6) also make
// an open two in column 8, so a four there followed by the other makes a four-three.
const Stones COMBO_OWN = {{5, 5}, {6, 5}, {7, 5}, {8, 7}, {10, 6}, {11, 6}, {12, 6}};
const Stones COMBO_OPP = {{4, 5}, {13, 6}, {0, 19}, {6, 19}, {12, 19}, {18, 19}, {18, 13}};

TEST_P(Generator, ComboViaTwoNeedsThreeOwnFours) {
    // Scores of cells set to 0 keep them out of the triage, so OWN_FOUR loses them.
    position(COMBO_OWN, COMBO_OPP);
    zero_scores({{9, 5}});
    run();
    ASSERT_EQ(list_count(OWN_FOUR), 3);
    ASSERT_GT(list_count(OWN_COMBO_VIA_TWO), 0);
    ASSERT_EQ(list_count(OWN_COMBO_VIA_THREE), 0);
    EXPECT_TRUE(e.gen.win_found);
    ASSERT_EQ(moves[0], 3);
    EXPECT_TRUE(in_list(OWN_COMBO_VIA_TWO, moves[1] % 20, moves[1] / 20));

    zero_scores({{9, 6}});
    run();
    ASSERT_EQ(list_count(OWN_FOUR), 2);
    ASSERT_GT(list_count(OWN_COMBO_VIA_TWO), 0);
    EXPECT_FALSE(e.gen.win_found);
    EXPECT_FALSE(e.gen.forced_reply);
    EXPECT_GT(moves[0], 3);
}

TEST_P(Generator, DefenceSetAgainstAnOpenThree) {
    position({{10, 0}, {0, 10}, {19, 10}}, {{3, 3}, {4, 3}, {5, 3}});
    run();
    EXPECT_TRUE(e.gen.forced_reply);
    EXPECT_FALSE(e.gen.win_found);
    EXPECT_EQ(e.gen.defence_count, 2);
    EXPECT_EQ(req.width, 8) << "no width 24 after a defence set";
    std::vector<int> got = move_list();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<int>{cell_at(2, 3), cell_at(6, 3)}));
}

TEST_P(Generator, EmptyDefenceSetAgainstTwoApartOpenThrees) {
    position({{10, 0}, {0, 10}, {19, 10}, {10, 19}, {0, 0}, {19, 19}},
             {{3, 3}, {4, 3}, {5, 3}, {14, 14}, {15, 14}, {16, 14}});
    run();
    EXPECT_EQ(list_count(OPP_STRAIGHT_FOUR), 4);
    EXPECT_TRUE(e.gen.forced_reply);
    EXPECT_FALSE(e.gen.win_found);
    EXPECT_EQ(e.gen.defence_count, 1);
}

// Own double three at (7,5): open threes in row 5 and column 7.
const Stones DOUBLE_THREE_OWN = {{5, 5}, {6, 5}, {7, 6}, {7, 7}, {11, 12}, {15, 15}};

TEST_P(Generator, DoubleThreeHeldBackByAnOpponentFour) {
    // The opponent's blocked three in row 12 gives him fours at (15,12) (category 26)
    // and (16,12): OPP_FOUR only, nothing to defend.
    position(DOUBLE_THREE_OWN, {{12, 12}, {13, 12}, {14, 12}, {15, 14}, {0, 19}});
    const LineRanking r =
        opponent() == SIDE_X ? rank_lines<SIDE_X>(e, cell_at(15, 12)) : rank_lines<SIDE_O>(e, cell_at(15, 12));
    EXPECT_EQ(threat_category_of(r.ranked_class[0], r.ranked_class[1]), 26);
    run();
    ASSERT_TRUE(in_list(OWN_DOUBLE_THREE, 7, 5));
    ASSERT_TRUE(in_list(OPP_FOUR, 15, 12));
    ASSERT_EQ(list_count(OPP_FOUR_THREE), 0);
    for (int l : {OPP_STRAIGHT_FOUR, OPP_DOUBLE_FOUR, OPP_COMBO_VIA_THREE, OPP_COMBO_VIA_TWO})
        ASSERT_EQ(list_count(l), 0) << "list " << l;
    EXPECT_FALSE(e.gen.win_found);
    EXPECT_FALSE(e.gen.forced_reply);
    EXPECT_EQ(req.width, 24) << "the fallback step ran";
    EXPECT_GT(moves[0], 1);
}

TEST_P(Generator, DoubleThreePlayedWhenTheOpponentHasNoFour) {
    position(DOUBLE_THREE_OWN, {{12, 12}, {14, 14}, {16, 12}, {15, 17}, {0, 19}});
    run();
    EXPECT_EQ(list_count(OPP_FOUR), 0);
    EXPECT_TRUE(e.gen.win_found);
    EXPECT_EQ(move_list(), (std::vector<int>{cell_at(7, 5)}));
}

TEST_P(Generator, WidthByPlyPathAndBudget) {
    position(QUIET_OWN, QUIET_OPP);
    struct Case {
        int budget, ply;
        int16_t path0;
        int width;
    };
    const Case cases[] = {
        {500000, 0, 0, 32},  // the root
        {1000, 1, 0, 24},    // no path counter yet: wide
        {1000, 1, 1, 8},     // width for the budget (5) + 3
        {1000, 2, 0, 24},
        {1000, 2, 1, 8},
        {1000, 3, 1, 5},     // no +3 below ply 2
        {1000, 3, 0, 24},
        {100000, 4, 2, 7},
        {20, 2, 1, 6},
        {9, 1, 0, 12},       // leaf: leaf_width, never 24
    };
    for (const Case& k : cases) {
        run(k.budget, k.ply, k.path0);
        EXPECT_EQ(req.width, k.width) << "budget " << k.budget << " ply " << k.ply << " path " << k.path0;
        EXPECT_LE(moves[0], k.width);
        }
}

// After any call the board, the codes and the scores are those from before the call,
// and every listed cell is empty; over many random positions of both sides.
TEST(GeneratorState, CallsLeaveTheBoardWhole) {
    uint32_t rng = 12345;
    auto next = [&](uint32_t n) {
        rng = rng * 1103515245u + 12345u;
        return (rng >> 16) % n;
    };
    auto saved = std::make_unique<Position>();
    int16_t moves[MOVE_LIST_CAPACITY + 1];
    int16_t path_counts[3];
    const int32_t budgets[] = {5, 9, 10, 300, 10000, 500000};
    int calls = 0, wins = 0, forced = 0, leaves = 0, o_defensive = 0;
    for (int game = 0; game < 80; ++game) {
        TestEngine t;
        Engine& e = t.e;
        build_budget_thresholds(e);
        const int stones = 2 + static_cast<int>(next(40));
        // Stones clustered around a random centre, as in a game.
        const int cx = 4 + static_cast<int>(next(12)), cy = 4 + static_cast<int>(next(12));
        for (int s = 0; s < stones; ++s) {
            int cell;
            do {
                const int x = std::clamp(cx + static_cast<int>(next(11)) - 5, 0, 19);
                const int y = std::clamp(cy + static_cast<int>(next(11)) - 5, 0, 19);
                cell = cell_at(x, y);
            } while (e.pos.board[cell] != EMPTY);
            place_stone(e, cell, s % 2 + 1);
            for (int side : {SIDE_X, SIDE_O}) {
                std::memcpy(saved->board, e.pos.board, sizeof e.pos.board);
                std::memcpy(saved->code_x, e.pos.code_x, sizeof e.pos.code_x);
                std::memcpy(saved->code_o, e.pos.code_o, sizeof e.pos.code_o);
                std::memcpy(saved->score_x, e.pos.score_x, sizeof e.pos.score_x);
                std::memcpy(saved->score_o, e.pos.score_o, sizeof e.pos.score_o);
                e.search.root_side = static_cast<int>(next(2)) + 1;
                for (int16_t& p : path_counts) p = static_cast<int16_t>(next(3));
                GenRequest req{};
                req.side = side;
                req.budget = budgets[next(6)];
                req.ply = static_cast<int>(next(5));
                req.moves = moves;
                req.path_counts = path_counts;
                gen_moves_for(e, req);
                ++calls;
                wins += e.gen.win_found;
                forced += e.gen.forced_reply;
                leaves += e.gen.leaf_node;
                ASSERT_EQ(std::memcmp(saved->board, e.pos.board, sizeof e.pos.board), 0);
                ASSERT_EQ(std::memcmp(saved->code_x, e.pos.code_x, sizeof e.pos.code_x), 0);
                ASSERT_EQ(std::memcmp(saved->code_o, e.pos.code_o, sizeof e.pos.code_o), 0);
                ASSERT_EQ(std::memcmp(saved->score_x, e.pos.score_x, sizeof e.pos.score_x), 0);
                ASSERT_EQ(std::memcmp(saved->score_o, e.pos.score_o, sizeof e.pos.score_o), 0);
                // The move list: empty cells, no repeats, within the width unless won.
                ASSERT_GE(moves[0], 0);
                if (!e.gen.win_found) {
                    ASSERT_LE(moves[0], req.width);
                }
                std::vector<int> seen;
                for (int i = 1; i <= moves[0]; ++i) {
                    ASSERT_GE(moves[i], 0);
                    ASSERT_LT(moves[i], CELLS);
                    ASSERT_EQ(e.pos.board[moves[i]], EMPTY);
                    ASSERT_EQ(std::count(seen.begin(), seen.end(), moves[i]), 0);
                    seen.push_back(moves[i]);
                }
                for (int l = 1; l <= LAST_THREAT_LIST; ++l)
                    for (int i = 1; i <= e.gen.threat_lists[l][0]; ++i)
                        ASSERT_EQ(e.pos.board[e.gen.threat_lists[l][i]], EMPTY);
                // After a defence set only O weighs the opponent's threats, which is
                // what writes defence_mark.
                if (e.gen.forced_reply && e.gen.threat_lists[OPP_FIVE][0] == 0) {
                    const bool defensive = std::any_of(e.gen.defence_mark, e.gen.defence_mark + CELLS,
                                                       [](int16_t d) { return d != 0; });
                    if (side == SIDE_X) ASSERT_FALSE(defensive);
                    else o_defensive += defensive;
                }
            }
        }
    }
    // The positions reach the interesting exits, not only the fallback.
    EXPECT_GT(wins, 0);
    EXPECT_GT(forced, 0);
    EXPECT_GT(leaves, 0);
    EXPECT_GT(o_defensive, 0);
    EXPECT_GT(calls, 500);
}

}  // namespace
}  // namespace pentad
