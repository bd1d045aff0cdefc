// Cost of the triage's classification: classify_own and classify_opponent over the
// empty cells near the stones of a middle-game position, in both generators, with the
// threat lists emptied before each round (as a generator call does); one cell at a time,
// and four cells at a time with their classes read together, as a triage pass does.
#include <benchmark/benchmark.h>

#include <vector>

#include "movegen/gen_interface.h"
#include "tests/support.h"

namespace {

using namespace pentad;

// 24 stones around the centre and the empty cells within two of them.
struct Position {
    test::TestEngine t;
    std::vector<int> cells;
    Position() {
        t.x({{9, 9}, {10, 10}, {8, 10}, {11, 9}, {9, 11}, {12, 12}, {7, 8}, {10, 7},
             {13, 10}, {6, 11}, {11, 12}, {8, 6}});
        t.o({{10, 9}, {9, 10}, {11, 11}, {8, 8}, {10, 11}, {12, 10}, {7, 10}, {9, 7},
             {11, 8}, {8, 12}, {13, 13}, {6, 9}});
        for (int c = 0; c < CELLS; ++c)
            if (t.e.pos.board[c] == EMPTY && t.e.pos.score_x[c] > 100 && cells.size() < 48) cells.push_back(c);
    }
};
Position& position() {
    static Position* p = new Position();
    return *p;
}

// One round: every cell classified in the own view and in the opponent's, as a triage
// of 48 cells does it.
template <int S> void BM_Classify(benchmark::State& state) {
    Position& p = position();
    Engine& e = p.t.e;
    for (auto _ : state) {
        for (int l = 1; l <= LAST_THREAT_LIST; ++l) e.gen.threat_lists[l][0] = 0;
        int sum = 0;
        for (int c : p.cells) sum += test::classify_own_cell<S>(e, c) + test::classify_opponent_cell<S>(e, c);
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(2 * p.cells.size()));
}
BENCHMARK(BM_Classify<SIDE_X>);
BENCHMARK(BM_Classify<SIDE_O>);

// The same round in passes of four cells.
template <int S> void BM_ClassifyPass(benchmark::State& state) {
    Position& p = position();
    Engine& e = p.t.e;
    std::vector<int16_t> cells(p.cells.begin(), p.cells.end());
    const auto append = [&e](int list, int c) {
        auto& l = e.gen.threat_lists[list];
        l[++l[0]] = static_cast<int16_t>(c);
    };
    for (auto _ : state) {
        for (int l = 1; l <= LAST_THREAT_LIST; ++l) e.gen.threat_lists[l][0] = 0;
        int sum = 0;
        for (std::size_t i = 0; i + 4 <= cells.size(); i += 4) {
            FourCellsLowest low;
            two_lowest_of_four<S>(e, &cells[i], low);
            for (int k = 0; k < 4; ++k) {
                const int c = cells[i + k];
                sum += classify_own<S>(e, c, {low.best[k], low.second[k]}, append) +
                       classify_opponent<S>(e, c, {low.best[4 + k], low.second[4 + k]}, append);
            }
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(2 * (cells.size() / 4 * 4)));
}
BENCHMARK(BM_ClassifyPass<SIDE_X>);
BENCHMARK(BM_ClassifyPass<SIDE_O>);

}  // namespace
