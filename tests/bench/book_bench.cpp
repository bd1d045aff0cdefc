// Cost of one opening book lookup in the shipped book: a hit of a short position, a
// hit found only under the last symmetry, and a miss of the most common length, which
// scans every record of that length under all eight symmetries. The goal is a few
// milliseconds at most per run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "book/book.h"
#include "common/engine.h"
#include "tests/support.h"

namespace {

using namespace pentad;

int cell_at(int x, int y) { return 20 * y + x; }

void lookup(benchmark::State& state, std::vector<int> xs, std::vector<int> os) {
    FixedPlatform platform;
    test::OwnedEngine e(&platform);
    std::sort(xs.begin(), xs.end());
    std::sort(os.begin(), os.end());
    e->game.game_record[0] = static_cast<int16_t>(xs.size() + os.size());
    for (std::size_t i = 0; i < xs.size(); ++i) e->game.game_record[1 + 2 * i] = static_cast<int16_t>(xs[i]);
    for (std::size_t i = 0; i < os.size(); ++i) e->game.game_record[2 + 2 * i] = static_cast<int16_t>(os[i]);
    for (auto _ : state) benchmark::DoNotOptimize(book_lookup(*e));
}

void BM_BookHitTwoStones(benchmark::State& state) { lookup(state, {cell_at(9, 9)}, {cell_at(8, 8)}); }
BENCHMARK(BM_BookHitTwoStones)->Unit(benchmark::kMicrosecond);

// The second record turned a quarter: T3 finds it after three misses.
void BM_BookHitFourthSymmetry(benchmark::State& state) { lookup(state, {cell_at(9, 9)}, {cell_at(8, 9)}); }
BENCHMARK(BM_BookHitFourthSymmetry)->Unit(benchmark::kMicrosecond);

// Eight stones in a row-like pattern no book position has.
void BM_BookMissEightStones(benchmark::State& state) {
    lookup(state, {cell_at(2, 2), cell_at(4, 2), cell_at(6, 2), cell_at(8, 2)},
           {cell_at(3, 17), cell_at(5, 17), cell_at(7, 17), cell_at(9, 17)});
}
BENCHMARK(BM_BookMissEightStones)->Unit(benchmark::kMicrosecond);

}  // namespace
