// Cost of the hot board routines on a middle-game position: a stone put and taken back
// with the incremental score update, a trial stone put and taken back, and the ranking
// of the four lines through a cell.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/place_stone.h"
#include "board/tables.h"
#include "board/trial.h"
#include "common/engine.h"
#include "tests/support.h"

namespace {

using namespace pentad;

// 24 stones around the centre, alternately X and O, and the empty cells near them.
struct MiddleGame {
    test::TestEngine t;
    Engine& e = t.e;
    std::vector<int> targets;
    MiddleGame() {
        test::play_middle_game(t);
        for (int y = 5; y <= 14; ++y)
            for (int x = 5; x <= 14; ++x)
                if (e.pos.board[20 * y + x] == EMPTY) targets.push_back(20 * y + x);
    }
};

void BM_PlaceAndTakeBack(benchmark::State& state) {
    MiddleGame g;
    std::size_t i = 0;
    for (auto _ : state) {
        const int c = g.targets[i];
        if (++i == g.targets.size()) i = 0;
        place_stone(g.e, c, SIDE_X);
        place_stone(g.e, c, EMPTY);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlaceAndTakeBack);

void BM_TrialPutAndTake(benchmark::State& state) {
    MiddleGame g;
    std::size_t i = 0;
    for (auto _ : state) {
        const int c = g.targets[i];
        if (++i == g.targets.size()) i = 0;
        put_trial_stone<SIDE_O>(g.e, c);
        take_trial_stone<SIDE_O>(g.e, c);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TrialPutAndTake);

template <int S>
void BM_RankLines(benchmark::State& state) {
    MiddleGame g;
    std::size_t i = 0;
    for (auto _ : state) {
        const int c = g.targets[i];
        if (++i == g.targets.size()) i = 0;
        benchmark::DoNotOptimize(rank_lines<S>(g.e, c));
        benchmark::ClobberMemory();
    }
}
void BM_RankLinesX(benchmark::State& state) { BM_RankLines<SIDE_X>(state); }
void BM_RankLinesO(benchmark::State& state) { BM_RankLines<SIDE_O>(state); }
BENCHMARK(BM_RankLinesX);
BENCHMARK(BM_RankLinesO);

}  // namespace
