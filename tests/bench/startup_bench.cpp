// Start-up cost of the table build: load_tables + load_book + build_tables on a fresh engine
// The goal is well under 2 ms per run.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/tables.h"
#include "book/book.h"
#include "common/engine.h"

namespace {

using namespace pentad;

// A fresh engine per iteration; creating and zeroing it is not timed.
void BM_LoadAndBuildTables(benchmark::State& state) {
    FixedPlatform platform;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = make_engine(&platform);
        state.ResumeTiming();
        benchmark::DoNotOptimize(load_tables(*e));
        load_book(*e);
        build_tables(*e);
        benchmark::DoNotOptimize(e->code_x[0][0]);
        benchmark::ClobberMemory();
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadAndBuildTables)->Unit(benchmark::kMicrosecond);

// The same including the zeroed allocation of the engine, as a run does it.
void BM_FreshEngineLoadAndBuild(benchmark::State& state) {
    FixedPlatform platform;
    for (auto _ : state) {
        auto e = make_engine(&platform);
        benchmark::DoNotOptimize(load_tables(*e));
        load_book(*e);
        build_tables(*e);
        benchmark::DoNotOptimize(e->code_x[0][0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FreshEngineLoadAndBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
