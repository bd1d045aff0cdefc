// Cost of pick_top4 over the scores of a middle-game position, over a synthetic score
// array, and over a mark array that is mostly zero, with a plain scalar scan of the same
// insertion alongside for comparison; and of the pick the generator runs (guided by
// block maxima), with its set-up and the zeroing of a taken cell, and the twelve picks of
// a triage with the zeroing of every cell taken, by both picks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "common/engine.h"
#include "movegen/block_pick.h"
#include "movegen/gen_interface.h"
#include "tests/support.h"

namespace {

using namespace pentad;

// The straightforward scan, for comparison only.
Top4Picks plain_top4(const Engine& e, const int16_t* values) {
    int16_t v[4], c[4];
    for (int i = 0; i < 4; ++i) v[i] = e.tables.candidate_threshold, c[i] = -1;
    for (int cell = 0; cell < CELLS; ++cell) {
        const int16_t x = values[cell];
        if (x <= v[3]) continue;
        int k = 3;
        while (k > 0 && x > v[k - 1]) { v[k] = v[k - 1]; c[k] = c[k - 1]; --k; }
        v[k] = x; c[k] = static_cast<int16_t>(cell);
    }
    return Top4Picks{{c[0], c[1], c[2], c[3]}, {v[0], v[1], v[2], v[3]}};
}

// A middle game of 24 stones around the centre.
test::TestEngine& middle_game() {
    static test::TestEngine* t = [] {
        auto* te = new test::TestEngine();
        te->x({{9, 9}, {10, 10}, {8, 10}, {11, 9}, {9, 11}, {12, 12}, {7, 8}, {10, 7},
               {13, 10}, {6, 11}, {11, 12}, {8, 6}});
        te->o({{10, 9}, {9, 10}, {11, 11}, {8, 8}, {10, 11}, {12, 10}, {7, 10}, {9, 7},
               {11, 8}, {8, 12}, {13, 13}, {6, 9}});
        return te;
    }();
    return *t;
}

// A few hundred small values around the empty-board level and a handful of large ones.
struct Synthetic {
    int16_t scores[CELLS + 1];
    int16_t marks[CELLS + 1];
    Synthetic() {
        std::mt19937 rng(7);
        for (int c = 0; c < CELLS; ++c) scores[c] = static_cast<int16_t>(9 + rng() % 40);
        for (int i = 0; i < 8; ++i) scores[rng() % CELLS] = static_cast<int16_t>(200 + rng() % 1800);
        scores[CELLS] = SCORE_SENTINEL;
        for (int c = 0; c < CELLS; ++c) marks[c] = 0;
        for (int i = 0; i < 30; ++i) marks[rng() % CELLS] = static_cast<int16_t>(1 + rng() % 400);
        marks[CELLS] = 32767;
    }
};
const Synthetic& synthetic() {
    static const Synthetic* s = new Synthetic();
    return *s;
}

template <Top4Picks (*Pick)(const Engine&, const int16_t*)>
void run(benchmark::State& state, Engine& e, const int16_t* values) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(values);
        const Top4Picks picks = Pick(e, values);
        benchmark::DoNotOptimize(picks);
        benchmark::ClobberMemory();
    }
}

void BM_PickTop4_MiddleGameScores(benchmark::State& state) {
    Engine& e = middle_game().e;
    run<pick_top4>(state, e, e.pos.score_x);
}
void BM_PlainTop4_MiddleGameScores(benchmark::State& state) {
    Engine& e = middle_game().e;
    run<plain_top4>(state, e, e.pos.score_x);
}
void BM_PickTop4_SyntheticScores(benchmark::State& state) {
    Engine& e = middle_game().e;
    run<pick_top4>(state, e, synthetic().scores);
}
void BM_PlainTop4_SyntheticScores(benchmark::State& state) {
    Engine& e = middle_game().e;
    run<plain_top4>(state, e, synthetic().scores);
}
void BM_PickTop4_Marks(benchmark::State& state) {
    Engine& e = middle_game().e;
    run<pick_top4>(state, e, synthetic().marks);
}
void BM_PlainTop4_Marks(benchmark::State& state) {
    Engine& e = middle_game().e;
    run<plain_top4>(state, e, synthetic().marks);
}

// The pick the generator runs, over the same arrays (its block maxima built beforehand).
void run_blocks(benchmark::State& state, Engine& e, const int16_t* values) {
    BlockPick b;
    b.build(values);
    for (auto _ : state) {
        benchmark::DoNotOptimize(&b);
        const Top4Picks picks = pick_top4_blocks(e, b);
        benchmark::DoNotOptimize(picks);
        benchmark::ClobberMemory();
    }
}
void BM_PickTop4Blocks_MiddleGameScores(benchmark::State& state) {
    Engine& e = middle_game().e;
    run_blocks(state, e, e.pos.score_x);
}
void BM_PickTop4Blocks_SyntheticScores(benchmark::State& state) {
    run_blocks(state, middle_game().e, synthetic().scores);
}
void BM_PickTop4Blocks_Marks(benchmark::State& state) {
    run_blocks(state, middle_game().e, synthetic().marks);
}
void BM_BlockPickBuild(benchmark::State& state) {
    BlockPick b;
    for (auto _ : state) {
        b.build(middle_game().e.pos.score_x);
        benchmark::DoNotOptimize(&b);
        benchmark::ClobberMemory();
    }
}
void BM_BlockPickZero(benchmark::State& state) {
    BlockPick b;
    b.build(middle_game().e.pos.score_x);
    int c = 0;
    for (auto _ : state) {
        b.zero(c);
        c = c == CELLS - 1 ? 0 : c + 1;
        benchmark::DoNotOptimize(&b);
        benchmark::ClobberMemory();
    }
}

// Twelve passes alternating between the two scores, four cells each zeroed in both, as
// the triage does (without the classification): by repeated whole-array picks, and by
// the guided pick over copies.
template <bool Blocks> void BM_TriagePicks(benchmark::State& state) {
    Engine& e = middle_game().e;
    int16_t x[CELLS + 1], o[CELLS + 1];
    for (auto _ : state) {
        std::copy(e.pos.score_x, e.pos.score_x + CELLS + 1, x);
        std::copy(e.pos.score_o, e.pos.score_o + CELLS + 1, o);
        BlockPick bx, bo;
        if (Blocks) bx.build(x), bo.build(o);
        for (int p = 0; p < 12; ++p) {
            const bool own = p < 2 || p % 2 == 1;
            const Top4Picks picks = Blocks ? pick_top4_blocks(e, own ? bx : bo) : pick_top4(e, own ? x : o);
            for (int k = 0; k < 4 && picks.top4_score[k] > e.tables.candidate_threshold; ++k) {
                const int c = picks.top4_cell[k];
                x[c] = o[c] = 0;
                if (Blocks) bx.zero(c), bo.zero(c);
            }
        }
        benchmark::DoNotOptimize(x);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_PickTop4_MiddleGameScores);
BENCHMARK(BM_PickTop4Blocks_MiddleGameScores);
BENCHMARK(BM_PickTop4Blocks_SyntheticScores);
BENCHMARK(BM_PickTop4Blocks_Marks);
BENCHMARK(BM_BlockPickBuild);
BENCHMARK(BM_BlockPickZero);
BENCHMARK(BM_TriagePicks<false>);
BENCHMARK(BM_TriagePicks<true>);
BENCHMARK(BM_PlainTop4_MiddleGameScores);
BENCHMARK(BM_PickTop4_SyntheticScores);
BENCHMARK(BM_PlainTop4_SyntheticScores);
BENCHMARK(BM_PickTop4_Marks);
BENCHMARK(BM_PlainTop4_Marks);

}  // namespace
