// Cost of one move generator call on middle-game positions, for both sides, at an inner
// node with a large budget (fallback marking and selection) and at a leaf budget (leaf
// selection and value). The call leaves the board as it found it, so it is repeated on
// the same position. Beside it, the node's answer for the same positions taken from the
// search's generator memo, as a node meets a position for the second time.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "movegen/generator.h"
#include "movegen/width.h"
#include "search/gen_memo.h"
#include "tests/support.h"

namespace {

using namespace pentad;

struct Position {
    const char* name;
    std::vector<std::pair<int, int>> x, o;
};

const Position POSITIONS[] = {
    // 16 stones, no threat for either side beyond open threes.
    {"open16",
     {{9, 12}, {9, 9}, {9, 10}, {10, 7}, {6, 6}, {9, 6}, {8, 4}, {4, 10}},
     {{7, 11}, {13, 9}, {11, 9}, {9, 8}, {5, 9}, {9, 4}, {6, 11}, {10, 10}}},
    // 24 stones, nothing forced: the full fallback marking.
    {"middle24",
     {{14, 8}, {11, 6}, {7, 7}, {7, 10}, {11, 9}, {6, 12}, {9, 10}, {9, 8}, {9, 4}, {5, 14}, {9, 6}, {5, 9}},
     {{9, 9}, {8, 8}, {8, 9}, {8, 2}, {7, 9}, {6, 9}, {0, 9}, {12, 7}, {9, 5}, {10, 9}, {4, 9}, {6, 13}}},
    // 24 stones, tactical: X finds a two-step win, O builds a defence set.
    {"tactical24",
     {{9, 12}, {9, 9}, {9, 10}, {10, 7}, {6, 6}, {9, 6}, {8, 4}, {4, 10}, {8, 8}, {8, 11}, {7, 4}, {13, 5}},
     {{7, 11}, {13, 9}, {11, 9}, {9, 8}, {5, 9}, {9, 4}, {6, 11}, {10, 10}, {7, 9}, {5, 7}, {13, 3}, {11, 8}}},
};

// Arguments: position index, side, budget. Ply 3 with a path counter of 1, so that the
// width is the one for the budget.
void BM_GenMoves(benchmark::State& state) {
    const Position& p = POSITIONS[state.range(0)];
    const int side = static_cast<int>(state.range(1));
    test::TestEngine t;
    Engine& e = t.e;
    for (auto [x, y] : p.x) place_stone(e, test::cell_at(x, y), SIDE_X);
    for (auto [x, y] : p.o) place_stone(e, test::cell_at(x, y), SIDE_O);
    build_budget_thresholds(e);
    e.search.root_side = side;
    int16_t moves[MOVE_LIST_CAPACITY + 1];
    const int16_t path_counts[3] = {1, 0, 0};
    GenRequest req{};
    req.side = side;
    req.budget = static_cast<int32_t>(state.range(2));
    req.ply = 3;
    req.moves = moves;
    req.path_counts = path_counts;
    for (auto _ : state) {
        gen_moves_for(e, req);
        benchmark::DoNotOptimize(moves[1]);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(p.name) + (side == SIDE_X ? " X" : " O") +
                   (e.gen.win_found ? " win" : e.gen.forced_reply ? " forced" : e.gen.leaf_node ? " leaf" : " fallback"));
}
BENCHMARK(BM_GenMoves)
    ->ArgNames({"pos", "side", "budget"})
    ->ArgsProduct({{0, 1, 2}, {SIDE_X, SIDE_O}, {500000, 5}})
    ->Unit(benchmark::kMicrosecond);

// Arguments: position index, side, budget, as above. The position's last O stone is the
// node's move: it is remembered once, then every iteration asks the memo for it before
// the stone is placed, as the node search does.
void BM_NodeGenFromMemo(benchmark::State& state) {
    const Position& p = POSITIONS[state.range(0)];
    const int side = static_cast<int>(state.range(1));
    test::TestEngine t;
    Engine& e = t.e;
    for (auto [x, y] : p.x) place_stone(e, test::cell_at(x, y), SIDE_X);
    for (size_t i = 0; i + 1 < p.o.size(); ++i) place_stone(e, test::cell_at(p.o[i].first, p.o[i].second), SIDE_O);
    const int move = test::cell_at(p.o.back().first, p.o.back().second);
    build_budget_thresholds(e);
    e.search.root_side = side;
    gen_memo_begin(e);
    int16_t moves[MOVE_LIST_CAPACITY + 1];
    const int16_t path_counts[3] = {1, 0, 0};
    const int32_t budget = static_cast<int32_t>(state.range(2));
    NodeGen g{};
    const GenRequest req{
        .side = side, .budget = budget, .ply = 3, .moves = moves, .path_counts = path_counts, .width = 0};
    place_stone(e, move, SIDE_O);
    generate_for_node(e, req, g);
    remove_stone(e, move);
    bool answered = true;
    for (auto _ : state) {
        answered = recall_node(e, move, SIDE_O, req, g) && answered;
        benchmark::DoNotOptimize(moves[1]);
        benchmark::ClobberMemory();
    }
    if (!answered) state.SkipWithError("the memo did not answer");
    state.SetLabel(std::string(p.name) + (side == SIDE_X ? " X" : " O"));
}
BENCHMARK(BM_NodeGenFromMemo)
    ->ArgNames({"pos", "side", "budget"})
    ->ArgsProduct({{0, 1, 2}, {SIDE_X, SIDE_O}, {500000, 5}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
