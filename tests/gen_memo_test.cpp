// The search's generator memo: what it answers must be what the generator would answer
// for the same node, whatever requests came before it, and a search with the memo must
// be the same search as one without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/place_stone.h"
#include "movegen/generator.h"
#include "search/gen_memo.h"
#include "search/root.h"
#include "tests/search_support.h"

namespace pentad {
namespace {

using test::first_stones;
using test::parse_stones;
using test::SearchEngine;
using test::Stone;

// Self-play game B of the engine (X's attack on the lower side), after game A's helpers.
constexpr const char* GAME_B =
    "X8,12 O7,11 X9,11 O8,10 X6,12 O7,12 X7,13 O6,14 X8,14 O9,15 X10,11 O8,11 X9,10 O10,10 X9,13 O9,12";

struct Request {
    int32_t budget;
    int ply;
    int16_t path_counts[3];
};

// A node's answer, as the node reads it.
struct Answer {
    NodeGen g;
    std::vector<int16_t> moves;  // the whole list, or only its length where the node reads no more
};

Answer answer_of(const NodeGen& g, const int16_t* moves) {
    Answer a{g, {}};
    if (g.win_found || g.quiet_position || g.five_threat) {
        a.moves = {moves[0], moves[0] > 0 ? moves[1] : int16_t{-1}};  // the node reads the first cell only
    } else if (g.leaf_node) {
        a.moves = {moves[0]};  // and of a leaf, only whether it has a move
    } else {
        a.moves.assign(moves, moves + 1 + moves[0]);
    }
    if (!g.leaf_node) a.g.leaf_eval = 0;  // read only at a leaf
    return a;
}

// The generator's own answer for the node that plays move for mover, on a fresh engine.
Answer generator_answer(const std::vector<Stone>& before, Stone last, const Request& r) {
    SearchEngine t;
    for (const Stone& s : before) place_stone(t.e, s.cell, s.side);
    place_stone(t.e, last.cell, last.side);
    int16_t moves[1 + MOVE_LIST_CAPACITY] = {};
    GenRequest& req = t.e.gen.gen_request;
    req.side = last.side ^ 3;
    req.budget = r.budget;
    req.ply = r.ply;
    req.moves = moves;
    req.path_counts = r.path_counts;
    gen_moves_for(t.e, req);
    NodeGen g{};
    g.win_found = t.e.gen.win_found;
    g.quiet_position = t.e.gen.quiet_position;
    g.forced_reply = t.e.gen.forced_reply;
    g.five_threat = t.e.gen.threat_lists[OPP_FIVE][0] != 0;
    g.four_answer = t.e.gen.threat_lists[OPP_STRAIGHT_FOUR][0] != 0;
    g.leaf_node = !(g.win_found || g.quiet_position || g.five_threat) && t.e.gen.leaf_node;
    g.defence_count = t.e.gen.defence_count;
    g.leaf_eval = t.e.gen.leaf_eval;
    return answer_of(g, moves);
}

void expect_same(const Answer& want, const Answer& got, const std::string& where) {
    EXPECT_EQ(want.g.win_found, got.g.win_found) << where;
    EXPECT_EQ(want.g.quiet_position, got.g.quiet_position) << where;
    EXPECT_EQ(want.g.five_threat, got.g.five_threat) << where;
    EXPECT_EQ(want.g.leaf_node, got.g.leaf_node) << where;
    if (want.g.win_found || want.g.quiet_position) {
        EXPECT_EQ(want.moves, got.moves) << where;
        return;  // the node returns at once
    }
    EXPECT_EQ(want.g.forced_reply, got.g.forced_reply) << where;
    EXPECT_EQ(want.g.four_answer, got.g.four_answer) << where;
    EXPECT_EQ(want.g.defence_count, got.g.defence_count) << where;
    EXPECT_EQ(want.g.leaf_eval, got.g.leaf_eval) << where;
    EXPECT_EQ(want.moves, got.moves) << where;
}

// Requests in an order that makes the memo serve lists it holds for other requests: a
// leaf before and after inner nodes with other path counters (the path term), widths
// growing and shrinking, plies 1 and 2 (three more moves), and path counters that allow
// or forbid the wide fallback list.
const Request REQUESTS[] = {
    {5, 4, {0, 0, 0}},     {5, 4, {0, 3, 1}},      {50, 4, {1, 0, 0}},     {50, 4, {0, 0, 0}},
    {5000, 3, {1, 2, 0}},  {30, 1, {1, 0, 2}},     {500000, 2, {1, 1, 1}}, {40, 5, {1, 0, 0}},
    {500000, 6, {0, 1, 0}}, {9, 7, {2, 2, 2}},     {10, 7, {0, 0, 0}},     {200, 1, {0, 0, 0}},
};

TEST(GenMemo, AnswersAsTheGeneratorWouldForEveryRequest) {
    // Positions along two self-play games: quiet, sharp, forced and won.
    struct Case {
        const char* game;
        int stones;
    };
    const Case cases[] = {{test::GAME_A, 2},  {test::GAME_A, 9},  {test::GAME_A, 16}, {test::GAME_A, 21},
                          {test::GAME_A, 26}, {test::GAME_A, 29}, {test::GAME_A, 32}, {GAME_B, 11},
                          {GAME_B, 14},       {GAME_B, 16}};
    int answered = 0;
    for (const Case& c : cases) {
        std::vector<Stone> stones = parse_stones(first_stones(c.game, c.stones).c_str());
        const Stone last = stones.back();
        stones.pop_back();
        SearchEngine t;
        for (const Stone& s : stones) place_stone(t.e, s.cell, s.side);
        t.e.search.root_side = SIDE_X;
        gen_memo_begin(t.e);
        for (const Request& r : REQUESTS) {
            const std::string where = std::string(c.game == test::GAME_A ? "A" : "B") + " stones " +
                                      std::to_string(c.stones) + " budget " + std::to_string(r.budget) + " ply " +
                                      std::to_string(r.ply);
            int16_t moves[1 + MOVE_LIST_CAPACITY] = {};
            NodeGen g{};
            const GenRequest req{.side = last.side ^ 3, .budget = r.budget, .ply = r.ply, .moves = moves,
                                 .path_counts = r.path_counts, .width = 0};
            if (recall_node(t.e, last.cell, last.side, req, g)) {
                ++answered;
            } else {
                place_stone(t.e, last.cell, last.side);
                generate_for_node(t.e, req, g);
                remove_stone(t.e, last.cell);
            }
            expect_same(generator_answer(stones, last, r), answer_of(g, moves), where);
        }
        gen_memo_end(t.e);
    }
    EXPECT_GT(answered, 40);  // the memo did answer, most requests after the first few
}

// A whole root search with the memo and one without: the same nodes, value, line and
// decision, on positions with extensions, forced defences, leaves and wins.
TEST(GenMemo, SearchIsTheSameWithAndWithoutTheMemo) {
    struct Case {
        const char* game;
        int stones;
        int32_t budget;
    };
    const Case cases[] = {{test::GAME_A, 10, 3000}, {test::GAME_A, 21, 3000}, {test::GAME_A, 29, 2000},
                          {GAME_B, 11, 3000},       {GAME_B, 16, 2000},       {test::GAME_A, 32, 1500}};
    for (const Case& c : cases) {
        const std::string stones = first_stones(c.game, c.stones);
        const int side = c.stones % 2 == 0 ? SIDE_X : SIDE_O;
        SearchEngine with, without;
        without.e.search.memo_off = 1;
        for (SearchEngine* t : {&with, &without}) {
            t->play(stones);
            t->e.search.root_budget = c.budget;
            t->e.game.move_number = c.stones + 1;
            search_root(t->e, side);
        }
        const std::string where = std::string(c.game == test::GAME_A ? "A" : "B") + " stones " +
                                  std::to_string(c.stones);
        EXPECT_GT(with.e.search.nodes, 100u) << where;
        EXPECT_EQ(with.e.search.nodes, without.e.search.nodes) << where;
        EXPECT_EQ(with.e.search.best_score, without.e.search.best_score) << where;
        EXPECT_EQ(with.e.search.root_decision, without.e.search.root_decision) << where;
        ASSERT_EQ(with.e.search.best_line[0], without.e.search.best_line[0]) << where;
        for (int i = 1; i <= with.e.search.best_line[0] && i < 21; ++i) EXPECT_EQ(with.e.search.best_line[i], without.e.search.best_line[i]) << where;
        EXPECT_EQ(with.e.search.memo_live, 0) << where;  // only a running root search uses the memo
    }
}

}  // namespace
}  // namespace pentad
